#include "net/Host.h"

#include "net/Protocol.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

// A connection turned away gets this long to read BUSY and go.
constexpr std::chrono::milliseconds TurnAwayGrace{2'000};
// Beyond this many being turned away at once, a connection is cut off as soon as BUSY is written.
constexpr int MaxTurningAway = 8;

} // namespace

THost::THost(QObject* parent)
    : QObject(parent) {
    connect(&server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            emit Connected(socket);
    });
}

bool THost::Listen(quint16 port, QString& reason) {
    if (server.listen(QHostAddress::Any, port))
        return true;
    reason = tr("Port %1 cannot be opened for a game: %2").arg(QString::number(port), server.errorString());
    return false;
}

void THost::StopListening() {
    server.close();
}

quint16 THost::Port() const {
    return server.isListening() ? server.serverPort() : 0;
}

// Closing at once with the joiner's hello unread would reset the connection, and the joiner might
// lose BUSY with it; so the socket reads and drops what comes until the joiner closes.
void THost::TurnAway(QTcpSocket* socket) {
    socket->setParent(this);
    socket->write(FormatMessage(TBusy{}));
    socket->flush();
    if (turningAway >= MaxTurningAway) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++turningAway;
    connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(TurnAwayGrace, socket, &QTcpSocket::deleteLater);
    connect(socket, &QObject::destroyed, this, [this] { --turningAway; });
}
