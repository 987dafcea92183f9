#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// The time the sender, the receiver and the ping manager go by: milliseconds
// since this clock's own start, in the transport ticks' arithmetic. Every
// core keeps one of its own, so that starting a second core cannot move the
// first one's time. Tests put a clock they move by hand in its place, so
// resends and ping timeouts need no real waiting. The transport's threads
// sleep through it too, so that a test can stand between a wake-up and what
// the woken thread does next.
class CTransportClock {
public:
    // Started at construction.
    CTransportClock();
    virtual ~CTransportClock() = default;

    CTransportClock(const CTransportClock&) = delete;
    CTransportClock& operator=(const CTransportClock&) = delete;

    // Restarts this clock; called by its core's start, before any of the
    // core's threads run.
    virtual void Start();
    // Milliseconds since Start.
    virtual unsigned int Now() const;
    // Microseconds since the current millisecond began, so that a sleep can
    // end as a later one begins rather than up to a millisecond after.
    virtual unsigned int MicrosIntoTick() const;
    // The sleep that ends as the millisecond `millis` from now begins.
    long long MicrosUntil(unsigned int millis) const;
    // One wait on `signal` with `lock` held, until a notification (or a
    // spurious wake-up) or `deadline`: false once the deadline passed.
    virtual bool WaitUntil(std::condition_variable& signal, std::unique_lock<std::mutex>& lock,
                           std::chrono::steady_clock::time_point deadline) const;

    // The clock of senders, receivers and ping managers that are given none:
    // started at first use and never restarted.
    static CTransportClock* System();

private:
    long long mStartSeconds = 0;
    long long mStartMicros = 0;
};

// The longest a transport thread sleeps with nothing due, so that a clock
// other than the ticks (one moved by hand) is looked at again.
constexpr unsigned int kLongestTransportSleepMs = 250;

// Milliseconds from `since` to `now`, right across a wrap of the ticks. A
// `since` ahead of `now` (a time stamped just after `now` was read, or the
// 1 that stands for a send at tick 0) counts as no time.
inline unsigned int TicksSince(unsigned int since, unsigned int now) {
    const unsigned int passed = now - since;
    return passed < 0x80000000u ? passed : 0;
}

// Milliseconds from `now` until more than `period` ms have passed since
// `since`: 0 when that is already so.
inline unsigned int TicksUntilPast(unsigned int since, unsigned int period, unsigned int now) {
    const unsigned int passed = TicksSince(since, now);
    return passed > period ? 0 : period - passed + 1;
}
