#pragma once

#include "app/FriendPlay.h"

#include <memory>

// The network play module, found by its path from the program once installed, or beside the program
// as built; null where it cannot be loaded, with the reason in `error`.
std::unique_ptr<TFriendPlay> LoadFriendPlay(const QString& playerName, QString& error);
