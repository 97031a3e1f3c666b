/*
 * Runs one connection attempt at a time, as a race between the socket and the deadline timer.
 * Success hands the socket over; an error or a timeout goes through Fail, which clears up before
 * it reports.
 */
#include "net/Join.h"

#include "net/Session.h"

#include <QTcpSocket>

TJoin::TJoin(QObject* parent)
    : QObject(parent) {
    deadline.setSingleShot(true);
}

void TJoin::Connect(const QString& host, quint16 port, std::chrono::milliseconds limit) {
    Abandon();
    socket = new QTcpSocket(this);
    const QString where = tr("%1, port %2").arg(host, QString::number(port));
    connect(socket, &QTcpSocket::connected, this, [this] {
        QTcpSocket* connected = socket;
        deadline.stop();
        // Handlers come off and the pointer is cleared before the signal, so a later error or
        // Abandon cannot touch the socket given away.
        connected->disconnect(this);
        socket = nullptr;
        emit Connected(connected);
    });
    connect(socket, &QTcpSocket::errorOccurred, this,
            [this, host, where](QAbstractSocket::SocketError error) {
                if (error == QAbstractSocket::ConnectionRefusedError)
                    Fail(tr("No game is waiting at %1.").arg(where));
                else if (error == QAbstractSocket::HostNotFoundError)
                    Fail(tr("No computer called %1 can be found.").arg(host));
                else
                    Fail(tr("%1 cannot be reached: %2").arg(where, socket->errorString()));
            });
    // The timer is reused, and an old handler left on would report the earlier address too.
    deadline.disconnect(this);
    connect(&deadline, &QTimer::timeout, this, [this, where, limit] {
        Fail(tr("%1 did not answer within %2 seconds.").arg(where, SecondsText(limit)));
    });
    deadline.start(limit);
    socket->connectToHost(host, port);
}

void TJoin::Abandon() {
    deadline.stop();
    if (socket) {
        socket->disconnect(this);
        socket->abort();
        // Deletion is deferred because Fail can run inside this socket's own errorOccurred signal.
        socket->deleteLater();
        socket = nullptr;
    }
}

void TJoin::Fail(const QString& reason) {
    Abandon();
    emit Failed(reason);
}
