#pragma once

#include <QTest>
#include <QWindow>

// Hands the window a press and release at a device pixel, as the platform reports a player's
// press: Qt scales the position by the window's factor and then back to the window's own units.
inline void ClickAtDevicePixel(QWindow* window, QPoint device) {
    static int timestamp = 0;
    timestamp += 10000; // far apart, so that no two presses make a double-click
    const QPointF local = QPointF(device) / window->devicePixelRatio();
    const QPointF global = window->mapToGlobal(local);
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, timestamp);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, timestamp + 1);
}
