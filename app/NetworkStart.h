#pragma once

#include "app/CommandLine.h"

#include <QObject>

class TConnection;
class TConnectionWindow;
class TDiscovery;

// Hosting or joining as the command line asked: the connection window opens beside the game's,
// the host's game is announced on the local network only while it waits for a friend, and the
// joiner sees the games found there.
void StartWithFriend(const TStart& start, const QString& playerName, TConnection& connection,
                     TDiscovery& discovery, TConnectionWindow& window);
