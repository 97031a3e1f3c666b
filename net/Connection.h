#pragma once

#include "net/Host.h"
#include "net/Join.h"
#include "net/Session.h"

#include <QHostAddress>
#include <QList>
#include <QObject>

// Where the connection to a friend stands, as the connection window shows it.
enum TConnectionState {
    csIdle,
    csListening,
    csConnecting,
    csAwaitingAcceptance, // the joiner waits for the host's player to accept
    csAsking,             // the host's player is asked: NAME wants to play
    csPlaying,
    csRefused,
    csBusy,
    csLost,
    csFriendLeft,
    csVersionsDiffer,
    csProtocolError,
    csCancelled,
};

// Hosting or joining one game with one friend, from the first connection to the link the game
// plays over. The host's port is open only while it waits: it closes once a friend is accepted.
class TConnection : public QObject {
    Q_OBJECT

public:
    explicit TConnection(QString playerName, QObject* parent = nullptr);
    ~TConnection() override;

    // False, and StateChanged(csIdle, reason), if the port cannot be opened.
    bool Host(quint16 port);
    void Join(QString host, quint16 port);
    void AcceptFriend();
    void RefuseFriend();
    // Closes everything, the listening port included; a friend is told.
    void Cancel();

    QString FriendName() const;
    quint16 ListeningPort() const;
    // The addresses a friend on another computer may join at.
    QList<QHostAddress> LocalAddresses() const;
    // Non-null in csPlaying; it stays valid until its listener hears LinkEnded.
    TPeerLink* Link();
    bool IsHost() const { return isHost; }
    TConnectionState State() const { return state; }

    // Tests wait less than players do.
    void SetTimings(const TSessionTimings& shorter) { timings = shorter; }

signals:
    // detail: plain words for the player, such as both version numbers.
    void StateChanged(TConnectionState state, QString detail);

private:
    void SetState(TConnectionState next, const QString& detail);
    void StartSession(QTcpSocket* socket, TSessionRole role);
    void Greeted(const QString& friendName);
    void TurnedAway(bool busy);
    void Ended(TLinkEnd why, const QString& detail);
    void DropSession();

    QString playerName;
    TSessionTimings timings;
    THost host;
    TJoin join;
    TNetSession* session = nullptr;
    TConnectionState state = csIdle;
    bool isHost = false;
};
