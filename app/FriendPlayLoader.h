#pragma once

#include "app/FriendPlay.h"

#include <memory>

// The network play module, found beside the program as built or, once installed, where the
// program's library path leads; null where it cannot be loaded, with the reason in `error`.
std::unique_ptr<TFriendPlay> LoadFriendPlay(const QString& playerName, QString& error);
