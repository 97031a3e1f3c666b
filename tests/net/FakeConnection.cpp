/*
 * Replaces TConnection's behaviour at link time: commands append a line to the one shared record,
 * and queries return whatever a test stored there.
 */
#include "FakeConnection.h"

TFakeConnection& Fake() {
    static TFakeConnection fake;
    return fake;
}

TConnection::TConnection(QString, QObject* parent)
    : QObject(parent) {}

TConnection::~TConnection() = default;

// Reports success for whatever port is asked, so hosting cannot fail here.
bool TConnection::Host(quint16 port) {
    Fake().Calls << QStringLiteral("Host %1").arg(port);
    return true;
}

void TConnection::Join(QString host, quint16 port) {
    Fake().Calls << QStringLiteral("Join %1 %2").arg(host).arg(port);
}

void TConnection::AcceptFriend() {
    Fake().Calls << QStringLiteral("AcceptFriend");
}

void TConnection::RefuseFriend() {
    Fake().Calls << QStringLiteral("RefuseFriend");
}

void TConnection::Cancel() {
    Fake().Calls << QStringLiteral("Cancel");
}

QString TConnection::FriendName() const {
    return Fake().FriendName;
}

quint16 TConnection::ListeningPort() const {
    return Fake().ListeningPort;
}

QList<QHostAddress> TConnection::LocalAddresses() const {
    return Fake().LocalAddresses;
}

// There is no link here, whatever state a test emits.
TPeerLink* TConnection::Link() {
    return nullptr;
}
