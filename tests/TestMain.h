#pragma once

#include "TestScreen.h"

// Maps the faces the windows are designed in to the fonts installed, as the game does at start-up.
void UseGameFonts();

// QTEST_MAIN with the set-up every test program of the game shares: its screen, then the fonts the
// windows are designed in, mapped as the game maps them at start-up.
#define TIDEWAR_TEST_MAIN(TestObject) TIDEWAR_TEST_MAIN_PREPARED(TestObject, UseGameFonts())
