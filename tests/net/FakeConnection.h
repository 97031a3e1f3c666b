#pragma once

#include "net/Connection.h"

#include <QStringList>

// The connection the window drives, played by the test: this file defines TConnection's members in
// place of the real ones, so that they only record what the window asks for. The test then plays the
// connection's part by emitting StateChanged itself.
struct TFakeConnection {
    QStringList Calls;
    QString FriendName;
    quint16 ListeningPort = 0;
    QList<QHostAddress> LocalAddresses;
};

// The one record, emptied for each test.
TFakeConnection& Fake();
