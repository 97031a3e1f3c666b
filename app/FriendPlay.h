#pragma once

#include "app/CommandLine.h"

#include <QString>

#include <functional>

class TPeerLink;

// Playing a friend over the network: the connection, the window that makes it and the games found
// on the local network. It is built as a module of its own and loaded only when the player asks for
// a network game, so that a game against the computer never loads Qt Network and what it brings.
class TFriendPlay {
public:
    virtual ~TFriendPlay() = default;
    // Called once the link to the friend is up, the host firing first.
    using TReady = std::function<void(TPeerLink& link, bool isHost)>;
    // Opens the connection window beside the game's, and hosts or joins as the command line asked.
    virtual void Start(const TStart& start, TReady ready) = 0;
};

// The module's one entry: the connection for the player of that name, made but not started yet.
extern "C" TFriendPlay* TidewarMakeFriendPlay(const QString& playerName);
