#pragma once

#include "net/PeerLink.h"

#include <QObject>
#include <QTimer>

#include <chrono>

class QTcpSocket;

// How long a session waits for the other side. Tests make them short.
struct TSessionTimings {
    // From the connection to the friend's hello.
    std::chrono::milliseconds Handshake{10'000};
    // From a shot to its answer.
    std::chrono::milliseconds Answer{10'000};
    // With nothing sent for this long, a PING tells the friend this side is still there.
    std::chrono::milliseconds PingAfterIdle{5'000};
    // With no line received for this long, the friend is gone.
    std::chrono::milliseconds Silence{20'000};
};

// "10", or "0.25" for a test's short limit.
QString SecondsText(std::chrono::milliseconds interval);

enum TSessionRole { srHost, srJoiner };

// One connection to a friend over TCP, one message a line: the hellos both ways, the host's
// decision, then the game's messages to the listener. It answers PING itself, sends one when idle,
// and closes with a reason on anything malformed, out of order, over a limit or late.
class TNetSession : public QObject, public TPeerLink {
    Q_OBJECT

public:
    // Takes the connected socket over.
    TNetSession(QTcpSocket* socket, TSessionRole role, const QString& ownName, const TSessionTimings& timings,
                QObject* parent = nullptr);

    // Says hello and starts waiting for the friend's.
    void Start();
    // The host's decision on the friend who said hello; a refused friend is told and let go.
    void Accept();
    void Refuse();

    QString FriendName() const { return friendName; }
    bool IsOpen() const { return phase != phClosed; }

    void Send(const TMessage& message) override;
    void ExpectAnswer() override;
    void Close(TLinkEnd why, const QString& detail) override;
    void SetListener(TLinkListener* listener) override;

signals:
    // The friend's hello arrived, with this game's version.
    void Greeted(const QString& friendName);
    // The joiner's side: the host accepted, the game's messages may flow.
    void Admitted();
    // The joiner's side: the host said no, or already has a friend. The session is closed.
    void TurnedAway(bool busy);
    // The session closed for any other reason, this side's own Close included.
    void Ended(TLinkEnd why, const QString& detail);

private:
    enum TPhase { phGreeting, phDeciding, phPlaying, phClosed };
    enum TShutdown { shSayBye, shGently, shAbort };

    void ReadLines();
    void Handle(const TMessage& message);
    void HandleHello(const THello& hello);
    void HandleDecision(const TMessage& message);
    void HandleGame(const TMessage& message);
    void Write(const TMessage& message);
    void TurnAway(bool busy);
    void Fail(const QString& reason);
    void End(TLinkEnd why, const QString& detail);
    void Shut(TShutdown how);
    QString FriendOrOther() const;

    QTcpSocket* socket;
    TSessionRole role;
    QString ownName;
    QString friendName;
    TPhase phase = phGreeting;
    TLinkListener* listener = nullptr;
    QTimer handshakeTimer;
    QTimer idleTimer;
    QTimer silenceTimer;
    QTimer answerTimer;
};
