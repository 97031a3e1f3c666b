#pragma once

#include <QApplication>
#include <QTest>

// A test program started by hand with no screen chosen, or with the bare offscreen platform, whose
// screen of 800 x 600 shows the game scaled down, gets the large offscreen screen and the runtime
// folder that CTest gives it, so that it passes or fails as it does under CTest. A screen chosen in
// QT_QPA_PLATFORM stays. Call before the application is made.
void UseTestScreen();

// QTEST_MAIN with the test screen and the application at 96 dots per inch; `prepare` runs once the
// application is made, before the test object.
#define TIDEWAR_TEST_MAIN_PREPARED(TestObject, prepare)                                                      \
    int main(int argc, char* argv[]) {                                                                       \
        UseTestScreen();                                                                                     \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        prepare;                                                                                             \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
