#include "net/transport/CTransportClock.h"

#include "net/transport/SDLTicks.h"

CTransportClock::CTransportClock() { CTransportClock::Start(); }

void CTransportClock::Start() { ReadMonotonicClock(&mStartSeconds, &mStartMicros); }

unsigned int CTransportClock::Now() const {
    long long seconds = 0, micros = 0;
    ReadMonotonicClock(&seconds, &micros);
    return TicksBetween(mStartSeconds, mStartMicros, seconds, micros);
}

CTransportClock* CTransportClock::System() {
    static CTransportClock* clock = new CTransportClock();
    return clock;
}
