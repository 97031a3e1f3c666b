/*
 * Maps an on/off switch onto QTimer's start and stop; construction starts nothing.
 */
#include "vcl/Timer.h"

TTimer::TTimer(QObject* parent, int intervalMs)
    : QTimer(parent) {
    setInterval(intervalMs);
}

void TTimer::SetEnabled(bool enabled) {
    if (!enabled)
        stop();
    else if (!isActive())
        start();
}
