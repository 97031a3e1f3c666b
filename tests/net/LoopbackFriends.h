#pragma once

#include "FriendGame.h"
#include "net/Connection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <chrono>
#include <optional>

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

// Two games on the two ends of such a connection, each reading the socket as the event loop runs.
struct TLoopbackGames {
    // The longest a step over the socket may take on a busy machine before the caller gives up.
    static constexpr std::chrono::milliseconds Settles{30'000};

    TLoopbackFriends Link;
    std::optional<TFriendSide> Host;
    std::optional<TFriendSide> Joiner;

    bool Meet(std::uint32_t hostSeed, std::uint32_t joinerSeed) {
        if (!Link.Meet(Settles))
            return false;
        Host.emplace(*Link.Host.Link(), true, hostSeed);
        Joiner.emplace(*Link.Joiner.Link(), false, joinerSeed);
        return true;
    }
    // Both place a fleet, the joiner once it has heard that the host left the last game; both press
    // FIGHT. True once the battle has started on both sides.
    bool StartBattle(bool afterAGame) {
        Host->PlaceFleet();
        if (afterAGame && !Await([this] { return Joiner->Turn() == FriendStartedAnew; }, Settles))
            return false;
        Joiner->PlaceFleet();
        Host->Game.BitBtn2Click();
        Joiner->Game.BitBtn2Click();
        return Await(
            [this] { return Host->Turn() != Joiner->Turn() && InBattle(*Host) && InBattle(*Joiner); },
            Settles);
    }
    // The side that may fire as soon as the answers so far allow, or none once both have checked the
    // other's fleet (or the wait has given up).
    TFriendSide* NextShooter() {
        const auto checked = [this] {
            return Host->Turn() == FairGame && Joiner->Turn() == FairGame;
        };
        if (!Await([&] { return MayFire(*Host) || MayFire(*Joiner) || checked(); }, Settles))
            return nullptr;
        return MayFire(*Host) ? &*Host : MayFire(*Joiner) ? &*Joiner : nullptr;
    }
    // After the shooter's press: whether its answer has arrived.
    bool AwaitAnswer(const TFriendSide& shooter) {
        return Await([&] { return shooter.Turn() != YourTurn; }, Settles);
    }

    static bool InBattle(const TFriendSide& side) {
        return side.Turn() == YourTurn || side.Turn() == FriendsTurn;
    }
    static bool MayFire(const TFriendSide& side) { return side.State().GameMode == gmPlayerTurn; }
};
