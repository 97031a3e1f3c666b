#pragma once

struct TGameWindows;

// Plays a warm-up game, then counts the allocations of each of the game's handlers and prints them,
// the game's own apart from the toolkit's internal ones. Returns 0 when the game's own code
// allocated nothing in any handler, 1 when it did, 2 when this build cannot count.
int CountEventAllocations(TGameWindows& windows);
