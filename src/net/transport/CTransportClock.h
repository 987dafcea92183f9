#pragma once

// The time the sender, the receiver and the ping manager go by. The system
// clock is the transport's millisecond ticks; tests put a clock they move by
// hand in its place, so resends and ping timeouts need no real waiting.
class CTransportClock {
public:
    virtual ~CTransportClock() = default;
    // Called once by the core's start.
    virtual void Start();
    // Milliseconds since Start.
    virtual unsigned int Now() const;

    // The ticks clock shared by every core that is given no other.
    static CTransportClock* System();
};

// Milliseconds from `since` to `now`, right across a wrap of the ticks.
inline unsigned int TicksSince(unsigned int since, unsigned int now) { return now - since; }
