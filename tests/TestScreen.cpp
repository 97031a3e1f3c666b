/*
 * Sets environment variables that Qt reads when the application is created.
 */
#include "TestScreen.h"

void UseTestScreen() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // An offscreen value with options appended is kept.
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", TIDEWAR_TEST_PLATFORM);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", TIDEWAR_TEST_RUNTIME_DIR);
}
