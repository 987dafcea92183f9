#include "net/transport/CTransportClock.h"

#include "net/transport/SDLTicks.h"

CTransportClock::CTransportClock() { CTransportClock::Start(); }

void CTransportClock::Start() { ReadMonotonicClock(&mStartSeconds, &mStartMicros); }

unsigned int CTransportClock::Now() const {
    long long seconds = 0, micros = 0;
    ReadMonotonicClock(&seconds, &micros);
    return TicksBetween(mStartSeconds, mStartMicros, seconds, micros);
}

// Both ways the ticks' arithmetic rounds, a millisecond begins when the
// microseconds since the start reach a multiple of 1000.
unsigned int CTransportClock::MicrosIntoTick() const {
    long long seconds = 0, micros = 0;
    ReadMonotonicClock(&seconds, &micros);
    const long long elapsed = (seconds - mStartSeconds) * 1000000 + (micros - mStartMicros);
    return static_cast<unsigned int>(((elapsed % 1000) + 1000) % 1000);
}

long long CTransportClock::MicrosUntil(unsigned int millis) const {
    if (millis == 0) return 0;
    const long long wait = static_cast<long long>(millis) * 1000 - MicrosIntoTick();
    return wait > 0 ? wait : 0;
}

bool CTransportClock::WaitUntil(std::condition_variable& signal, std::unique_lock<std::mutex>& lock,
                                std::chrono::steady_clock::time_point deadline) const {
    return signal.wait_until(lock, deadline) == std::cv_status::no_timeout;
}

CTransportClock* CTransportClock::System() {
    static CTransportClock* clock = new CTransportClock();
    return clock;
}
