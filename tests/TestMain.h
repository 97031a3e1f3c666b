#pragma once

#include <QApplication>
#include <QTest>

// A test program started by hand with no screen chosen, or with the bare offscreen platform, whose
// screen of 800 x 600 shows the game scaled down, gets the large offscreen screen and the runtime
// folder that CTest gives it, so that it passes or fails as it does under CTest. A screen chosen in
// QT_QPA_PLATFORM stays. Call before the application is made.
void UseTestScreen();

// Maps the faces the windows are designed in to the fonts installed, as the game does at start-up.
void UseGameFonts();

// QTEST_MAIN with the set-up every test program shares: its screen, then the fonts the windows are
// designed in, mapped as the game maps them at start-up.
#define TIDEWAR_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char* argv[]) {                                                                       \
        UseTestScreen();                                                                                     \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        UseGameFonts();                                                                                      \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
