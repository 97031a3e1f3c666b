#pragma once

#include "game/Clock.h"
#include "vcl/Timer.h"

// The clock as a timer of the window; its ticks arrive as the timer's timeouts.
class TTimerClock : public TClock {
public:
    explicit TTimerClock(TTimer& timer)
        : timer(timer) {}
    void Start() override { timer.SetEnabled(true); }
    void Stop() override { timer.SetEnabled(false); }

private:
    TTimer& timer;
};
