#include "net/transport/CTransportClock.h"

#include "net/transport/SDLTicks.h"

void CTransportClock::Start() { SDL_StartTicks(); }

unsigned int CTransportClock::Now() const { return SDL_GetTicks(); }

CTransportClock* CTransportClock::System() {
    static CTransportClock* clock = new CTransportClock();
    return clock;
}
