#include "net/Session.h"

#include <QTcpSocket>

namespace {

// What the socket keeps of the friend's lines before this side reads them, and what may wait unsent
// for a friend who does not read: a few lines' worth each, whatever the friend sends.
constexpr qint64 ReadBufferBytes = 4 * MaxLineBytes;
constexpr qint64 MaxUnsentBytes = 64 * MaxLineBytes;

} // namespace

QString SecondsText(std::chrono::milliseconds interval) {
    return QString::number(std::chrono::duration<double>(interval).count());
}

TNetSession::TNetSession(QTcpSocket* socket, TSessionRole role, const QString& ownName,
                         const TSessionTimings& timings, QObject* parent)
    : QObject(parent)
    , socket(socket)
    , role(role)
    , ownName(ownName) {
    socket->setParent(this);
    socket->setReadBufferSize(ReadBufferBytes);
    // A shot and the answer to the friend's shot are small lines written back to back: without this,
    // the second waits for the friend's delayed acknowledgement of the first, about 40 ms a turn.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    for (QTimer* timer : {&handshakeTimer, &idleTimer, &silenceTimer, &answerTimer})
        timer->setSingleShot(true);
    handshakeTimer.setInterval(timings.Handshake);
    idleTimer.setInterval(timings.PingAfterIdle);
    silenceTimer.setInterval(timings.Silence);
    answerTimer.setInterval(timings.Answer);
    connect(&handshakeTimer, &QTimer::timeout, this, [this] {
        End(leConnectionLost, tr("The other game did not say hello within %1 seconds.")
                                  .arg(SecondsText(handshakeTimer.intervalAsDuration())));
    });
    connect(&idleTimer, &QTimer::timeout, this, [this] { Write(TPing{}); });
    connect(&silenceTimer, &QTimer::timeout, this, [this] {
        End(leConnectionLost, tr("Nothing came from %1 for %2 seconds: the connection is lost.")
                                  .arg(FriendOrOther(), SecondsText(silenceTimer.intervalAsDuration())));
    });
    connect(&answerTimer, &QTimer::timeout, this, [this] {
        End(leConnectionLost, tr("%1 did not answer the shot within %2 seconds.")
                                  .arg(FriendOrOther(), SecondsText(answerTimer.intervalAsDuration())));
    });
    connect(socket, &QTcpSocket::readyRead, this, &TNetSession::ReadLines);
    const auto gone = [this] {
        ReadLines();
        End(leConnectionLost, tr("The connection to %1 was closed.").arg(FriendOrOther()));
    };
    connect(socket, &QTcpSocket::disconnected, this, gone);
    connect(socket, &QTcpSocket::errorOccurred, this, gone);
}

void TNetSession::Start() {
    handshakeTimer.start();
    silenceTimer.start();
    Write(THello{ProtocolVersion, ownName});
    ReadLines();
}

void TNetSession::Accept() {
    if (phase != phDeciding || role != srHost)
        return;
    phase = phPlaying;
    Write(TAccept{});
}

void TNetSession::Refuse() {
    if (phase != phDeciding || role != srHost)
        return;
    Write(TRefuse{});
    Shut(shGently);
    emit Ended(leClosedByUs, tr("You did not let %1 play.").arg(friendName));
}

void TNetSession::Send(const TMessage& message) {
    if (phase == phPlaying)
        Write(message);
}

void TNetSession::ExpectAnswer() {
    if (phase == phPlaying)
        answerTimer.start();
}

void TNetSession::Close(TLinkEnd why, const QString& detail) {
    End(why, detail);
}

// Lines wait in the socket while a game has no listener for them.
void TNetSession::SetListener(TLinkListener* newListener) {
    listener = newListener;
    if (listener)
        QMetaObject::invokeMethod(this, &TNetSession::ReadLines, Qt::QueuedConnection);
}

// One whole line at a time, so that a line over the limit is found before it is read.
void TNetSession::ReadLines() {
    while (phase != phClosed && !(phase == phPlaying && !listener)) {
        const QByteArray head = socket->peek(MaxLineBytes);
        const qsizetype newline = head.indexOf('\n');
        if (newline < 0) {
            if (head.size() >= MaxLineBytes)
                Fail(tr("a line longer than %1 bytes").arg(MaxLineBytes));
            return;
        }
        const QByteArray line = socket->read(newline + 1).chopped(1);
        silenceTimer.start();
        const auto parsed = ParseMessage(line);
        if (const auto* error = std::get_if<TParseError>(&parsed)) {
            Fail(error->Reason);
            return;
        }
        Handle(std::get<TMessage>(parsed));
    }
}

void TNetSession::Handle(const TMessage& message) {
    if (phase == phGreeting) {
        if (const auto* hello = std::get_if<THello>(&message))
            HandleHello(*hello);
        else if (role == srJoiner && std::holds_alternative<TBusy>(message))
            TurnAway(true);
        else
            Fail(tr("no hello first"));
        return;
    }
    if (std::holds_alternative<TPing>(message))
        Write(TPong{});
    else if (std::holds_alternative<TBye>(message))
        End(leFriendLeft, tr("%1 left the game.").arg(friendName));
    else if (!std::holds_alternative<TPong>(message))
        phase == phDeciding ? HandleDecision(message) : HandleGame(message);
}

void TNetSession::HandleHello(const THello& hello) {
    handshakeTimer.stop();
    friendName = hello.Name;
    if (hello.Version != ProtocolVersion) {
        End(leVersionsDiffer,
            tr("%1 plays network version %2 and this game plays version %3: both need the "
               "same version of Tidewar.")
                .arg(friendName, QString::number(hello.Version), QString::number(ProtocolVersion)));
        return;
    }
    phase = phDeciding;
    idleTimer.start();
    emit Greeted(friendName);
}

// The host's player decides; the joiner hears the decision.
void TNetSession::HandleDecision(const TMessage& message) {
    if (role == srHost)
        Fail(tr("a message before the friend was let in"));
    else if (std::holds_alternative<TAccept>(message)) {
        phase = phPlaying;
        emit Admitted();
    } else if (std::holds_alternative<TRefuse>(message))
        TurnAway(false);
    else
        Fail(tr("a game message before the host's answer"));
}

void TNetSession::TurnAway(bool busy) {
    Shut(shGently);
    emit TurnedAway(busy);
}

void TNetSession::HandleGame(const TMessage& message) {
    if (std::holds_alternative<THello>(message) || std::holds_alternative<TAccept>(message) ||
        std::holds_alternative<TRefuse>(message) || std::holds_alternative<TBusy>(message)) {
        Fail(tr("a greeting during the game"));
        return;
    }
    // A friend who has started a new game answers no shot of the game it left.
    if (std::holds_alternative<TAnswer>(message) || std::holds_alternative<TNewGame>(message))
        answerTimer.stop();
    listener->Received(message);
}

void TNetSession::Write(const TMessage& message) {
    socket->write(FormatMessage(message));
    if (phase != phGreeting)
        idleTimer.start();
    if (socket->bytesToWrite() > MaxUnsentBytes)
        End(leConnectionLost, tr("%1 has stopped reading what this game sends.").arg(FriendOrOther()));
}

void TNetSession::Fail(const QString& reason) {
    End(leProtocolError,
        friendName.isEmpty()
            ? tr("The other game sent something this game cannot take (%1).").arg(reason)
            : tr("%1's game sent something this game cannot take (%2).").arg(friendName, reason));
}

// Said once: a listener and the session's owner hear of the end exactly once, whatever ends it.
void TNetSession::End(TLinkEnd why, const QString& detail) {
    if (phase == phClosed)
        return;
    const bool oursToSay = why == leClosedByUs || why == leCheated;
    // A friend of another version still gets this side's hello, to name both versions.
    const bool gently = why == leFriendLeft || why == leVersionsDiffer;
    Shut(oursToSay ? shSayBye : gently ? shGently : shAbort);
    if (listener)
        listener->LinkEnded(why, detail);
    emit Ended(why, detail);
}

// A friend who is told something is let go once it has been sent; a faulty one is cut off at once.
void TNetSession::Shut(TShutdown how) {
    phase = phClosed;
    for (QTimer* timer : {&handshakeTimer, &idleTimer, &silenceTimer, &answerTimer})
        timer->stop();
    socket->disconnect(this);
    if (how == shSayBye)
        socket->write(FormatMessage(TBye{}));
    if (how == shAbort) {
        socket->abort();
        return;
    }
    socket->flush();
    socket->disconnectFromHost();
}

QString TNetSession::FriendOrOther() const {
    return friendName.isEmpty() ? tr("the other game") : friendName;
}
