/*
 * Carries one connection to a friend from hosting or joining through to play, and reports its
 * progress as a state with words for the player. The listener and the joiner hand over a socket,
 * StartSession wraps it in the single session, and that session's signals move the state on. Host
 * and Join cancel whatever went before. Wherever a session is given up, DropSession silences it
 * before closing it.
 */
#include "net/Connection.h"

#include <QNetworkInterface>
#include <QTcpSocket>

namespace {

TConnectionState StateAfter(TLinkEnd why) {
    switch (why) {
    case leFriendLeft:
        return csFriendLeft;
    case leConnectionLost:
        return csLost;
    case leProtocolError:
    case leCheated:
        return csProtocolError;
    case leVersionsDiffer:
        return csVersionsDiffer;
    case leClosedByUs:
        return csCancelled;
    }
    // Reached only by a value outside the listed reasons; it counts as a lost connection.
    return csLost;
}

} // namespace

TConnection::TConnection(QString playerName, QObject* parent)
    : QObject(parent)
    , playerName(PrintableName(playerName)) {
    // The parameter hides the member, so this-> is needed to test the cleaned name and not the raw
    // one.
    if (this->playerName.isEmpty())
        this->playerName = tr("Player");
    connect(&host, &THost::Connected, this, [this](QTcpSocket* socket) {
        // The port stays open while the player is being asked, so a second caller can arrive; the
        // first keeps its session.
        if (session)
            host.TurnAway(socket);
        else
            StartSession(socket, srHost);
    });
    connect(&join, &TJoin::Connected, this, [this](QTcpSocket* socket) { StartSession(socket, srJoiner); });
    connect(&join, &TJoin::Failed, this, [this](const QString& reason) { SetState(csLost, reason); });
}

// A friend in the game hears BYE when the program ends.
TConnection::~TConnection() {
    DropSession();
}

bool TConnection::Host(quint16 port) {
    Cancel();
    QString reason;
    if (!host.Listen(port, reason)) {
        SetState(csIdle, reason);
        return false;
    }
    isHost = true;
    SetState(csListening, tr("Waiting for a friend to join on port %1.").arg(host.Port()));
    return true;
}

void TConnection::Join(QString address, quint16 port) {
    Cancel();
    isHost = false;
    SetState(csConnecting, tr("Connecting to %1, port %2…").arg(address, QString::number(port)));
    join.Connect(address, port, timings.Handshake);
}

void TConnection::AcceptFriend() {
    if (state != csAsking)
        return;
    // Closing the port comes first: if Accept ends the session while the state is still csAsking,
    // Ended then reports how it ended instead of going back to csListening.
    host.StopListening();
    session->Accept();
    // A friend who has stopped reading is dropped on the spot, and the state says so.
    if (session)
        SetState(csPlaying, session->FriendName());
}

void TConnection::RefuseFriend() {
    if (state != csAsking)
        return;
    const QString friendName = session->FriendName();
    // Cut off before Refuse, so that nothing the session emits while refusing reaches TurnedAway
    // or Ended and sets a second state.
    session->disconnect(this);
    session->Refuse();
    DropSession();
    SetState(csListening, tr("You said no to %1. Still waiting for a friend.").arg(friendName));
}

// Only what is open is cancelled: a connection that has ended keeps the state that says how.
void TConnection::Cancel() {
    const QList<TConnectionState> open{csListening, csConnecting, csAwaitingAcceptance, csAsking, csPlaying};
    // Read before the teardown, so the answer describes the connection as it stood when Cancel was
    // called.
    const bool wasOpen = open.contains(state);
    join.Abandon();
    host.StopListening();
    DropSession();
    if (wasOpen)
        SetState(csCancelled, tr("Cancelled."));
}

QString TConnection::FriendName() const {
    return session ? session->FriendName() : QString();
}

quint16 TConnection::ListeningPort() const {
    return host.Port();
}

// Up, running and not the loopback; IPv6 link-local addresses need a zone a friend cannot type.
QList<QHostAddress> TConnection::LocalAddresses() const {
    QList<QHostAddress> addresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            if (!entry.ip().isLinkLocal())
                addresses.append(entry.ip());
    }
    return addresses;
}

TPeerLink* TConnection::Link() {
    // A session exists from the first socket on, but the game gets it only once both sides are
    // playing.
    return state == csPlaying ? session : nullptr;
}

void TConnection::SetState(TConnectionState next, const QString& detail) {
    // Stored before the signal, so a slot that calls State() or Link() already sees the new state.
    state = next;
    emit StateChanged(next, detail);
}

void TConnection::StartSession(QTcpSocket* socket, TSessionRole role) {
    session = new TNetSession(socket, role, playerName, timings, this);
    connect(session, &TNetSession::Greeted, this, &TConnection::Greeted);
    connect(session, &TNetSession::Admitted, this, [this] { SetState(csPlaying, session->FriendName()); });
    connect(session, &TNetSession::TurnedAway, this, &TConnection::TurnedAway);
    connect(session, &TNetSession::Ended, this, &TConnection::Ended);
    // Started only after the connections above, so no signal is missed.
    session->Start();
}

void TConnection::Greeted(const QString& friendName) {
    if (isHost)
        SetState(csAsking, tr("%1 wants to play. Accept?").arg(friendName));
    else
        SetState(csAwaitingAcceptance, tr("Waiting for %1 to accept you.").arg(friendName));
}

void TConnection::TurnedAway(bool busy) {
    // Copied now, because FriendName() is empty once the session is dropped.
    const QString friendName = session->FriendName();
    DropSession();
    if (busy)
        SetState(csBusy, tr("That game already has a player."));
    else
        SetState(csRefused, tr("%1 did not accept.").arg(friendName));
}

// A host still waiting goes on waiting when someone who connected goes; otherwise the state says
// how the connection ended.
void TConnection::Ended(TLinkEnd why, const QString& detail) {
    // A friend who goes while the host is still being asked puts the state back to csListening;
    // one who goes during play gives csFriendLeft or csLost, by the reason.
    const bool stillWaiting = isHost && host.Port() != 0 && (state == csListening || state == csAsking);
    DropSession();
    if (stillWaiting)
        SetState(csListening, detail);
    else
        SetState(StateAfter(why), detail);
}

void TConnection::DropSession() {
    if (!session)
        return;
    // Without this, an Ended raised by Close would come back into this object in the middle of the
    // drop.
    session->disconnect(this);
    session->Close(leClosedByUs, tr("You left the game."));
    // Deletion waits for the event loop because this can run inside a slot called by the session's
    // own signal.
    session->deleteLater();
    session = nullptr;
}
