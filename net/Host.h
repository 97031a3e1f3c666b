#pragma once

#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// The host's port: open only while the host waits for a friend, on every address, IPv4 and IPv6.
class THost : public QObject {
    Q_OBJECT

public:
    explicit THost(QObject* parent = nullptr);

    // False with the reason, in plain words, when the port cannot be opened.
    bool Listen(quint16 port, QString& reason);
    void StopListening();
    quint16 Port() const;
    // Tells a connection that this game already has a friend, and closes it once the other side has
    // heard, or after a moment.
    void TurnAway(QTcpSocket* socket);

signals:
    // A new connection; the receiver takes the socket over.
    void Connected(QTcpSocket* socket);

private:
    QTcpServer server;
    int turningAway = 0;
};
