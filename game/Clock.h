#pragma once

// Ticks at a steady pace while started; each tick reaches whoever the clock was made for.
class TClock {
public:
    // Starting a running clock changes nothing: its current period goes on.
    virtual void Start() = 0;
    virtual void Stop() = 0;

protected:
    ~TClock() = default;
};
