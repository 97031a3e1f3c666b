#pragma once

#include "net/Connection.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

// What the network tests share: short waits, a record of a connection's states, a game that listens
// to the link, and a friend on a raw socket that says exactly the bytes a test gives it.

// Short enough for quick tests, long enough that a busy machine keeps a healthy link up.
inline TSessionTimings ShortTimings() {
    using namespace std::chrono_literals;
    return {.Handshake = 1000ms, .Answer = 1000ms, .PingAfterIdle = 200ms, .Silence = 1500ms};
}

// How long a test waits for something that should happen within the short timings.
constexpr int SettleMs = 10'000;

// Every state a connection passes through, with its detail.
struct TStateLog {
    explicit TStateLog(TConnection& connection) {
        QObject::connect(&connection, &TConnection::StateChanged, &connection,
                         [this](TConnectionState state, const QString& detail) {
                             states.append(state);
                             details.append(detail);
                         });
    }
    TConnectionState Last() const { return states.isEmpty() ? csIdle : states.last(); }
    QString LastDetail() const { return details.isEmpty() ? QString() : details.last(); }
    QList<TConnectionState> states;
    QStringList details;
};

// The game's side of a link: what arrived and how the link ended.
struct TRecordingListener : TLinkListener {
    void Received(const TMessage& message) override { received.append(message); }
    void LinkEnded(TLinkEnd why, const QString& detail) override {
        ++ends;
        end = why;
        endDetail = detail;
    }
    QList<TMessage> received;
    int ends = 0;
    TLinkEnd end = leClosedByUs;
    QString endDetail;
};

// A connection that plays as a game does once the link is up: it listens to the link at once.
struct TPlayer {
    explicit TPlayer(const QString& name)
        : connection(name)
        , log(connection) {
        connection.SetTimings(ShortTimings());
        QObject::connect(&connection, &TConnection::StateChanged, &connection,
                         [this](TConnectionState state) {
                             if (state == csPlaying)
                                 connection.Link()->SetListener(&listener);
                         });
    }
    // Outlives the connection, which tells it of the link's end as it closes.
    TRecordingListener listener;
    TConnection connection;
    TStateLog log;
};

// A friend on a raw socket, host or joiner, that sends what a test writes and keeps what arrives.
struct TRawFriend {
    // Joins a hosting game.
    explicit TRawFriend(quint16 port) {
        socket = std::make_unique<QTcpSocket>();
        Watch();
        socket->connectToHost(QHostAddress::LocalHost, port);
    }
    // Hosts on a free loopback port, for a game to join; Port() says which.
    TRawFriend() {
        server = std::make_unique<QTcpServer>();
        server->listen(QHostAddress::LocalHost);
        QObject::connect(server.get(), &QTcpServer::newConnection, server.get(), [this] {
            socket.reset(server->nextPendingConnection());
            socket->setParent(nullptr);
            Watch();
            SayWaiting();
        });
    }
    quint16 Port() const { return server->serverPort(); }
    // Sent once the socket is connected.
    void Say(const QByteArray& bytes) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            socket->write(bytes);
        else
            waiting += bytes;
    }
    // Closes the connection at once, as a program that ends or crashes does.
    void HangUp() {
        socket->flush();
        socket->abort();
    }
    // Closes the connection once everything said has been sent.
    void HangUpOnceSaid() {
        hangUpOnceSaid = true;
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            socket->disconnectFromHost();
    }
    bool Closed() const { return closed; }

    QByteArray heard;

private:
    void SayWaiting() {
        socket->write(waiting);
        waiting.clear();
        if (hangUpOnceSaid)
            socket->disconnectFromHost();
    }

    void Watch() {
        QObject::connect(socket.get(), &QTcpSocket::connected, socket.get(), [this] { SayWaiting(); });
        QObject::connect(socket.get(), &QTcpSocket::readyRead, socket.get(),
                         [this] { heard += socket->readAll(); });
        QObject::connect(socket.get(), &QTcpSocket::disconnected, socket.get(), [this] { closed = true; });
        QObject::connect(socket.get(), &QTcpSocket::errorOccurred, socket.get(), [this] { closed = true; });
    }

    std::unique_ptr<QTcpServer> server;
    std::unique_ptr<QTcpSocket> socket;
    QByteArray waiting;
    bool hangUpOnceSaid = false;
    bool closed = false;
};
