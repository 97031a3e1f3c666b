#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class QTcpSocket;

// Reaches a hosted game by name or address, IPv4 or IPv6, and gives up after a limit.
class TJoin : public QObject {
    Q_OBJECT

public:
    explicit TJoin(QObject* parent = nullptr);

    void Connect(const QString& host, quint16 port, std::chrono::milliseconds limit);
    // Gives the attempt under way up, with no signal.
    void Abandon();

signals:
    // The receiver takes the socket over.
    void Connected(QTcpSocket* socket);
    // Why the game could not be reached, in plain words.
    void Failed(const QString& reason);

private:
    void Fail(const QString& reason);

    QTcpSocket* socket = nullptr;
    QTimer deadline;
};
