#pragma once

#include "net/Connection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <chrono>

// Runs the event loop until the condition holds or the limit has passed; whether it holds. It waits
// for events rather than polling, so that a message on a loopback socket is read as soon as it lands.
template <typename TCondition> bool Await(TCondition holds, std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit);
    QTimer wake;
    wake.start(limit);
    while (!holds()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A host and a joiner in one process, connected over a TCP socket on 127.0.0.1 as two programs are:
// the host listens on a free port, the joiner connects, the host's player accepts.
struct TLoopbackFriends {
    TConnection Host{QStringLiteral("Anna")};
    TConnection Joiner{QStringLiteral("Bob")};

    // Whether both ends are playing within the limit; the links are then Host.Link() and Joiner.Link().
    bool Meet(std::chrono::milliseconds limit) {
        if (!Host.Host(0))
            return false;
        Joiner.Join(QStringLiteral("127.0.0.1"), Host.ListeningPort());
        if (!Await([this] { return Host.State() == csAsking; }, limit))
            return false;
        Host.AcceptFriend();
        return Await([this] { return Joiner.State() == csPlaying; }, limit) && Host.State() == csPlaying;
    }
};
