#include "net/transport/SDLTicks.h"

#include <time.h>

namespace {

// Written before any transport thread starts; read by them afterwards.
long long gStartSeconds = 0;
long long gStartMicros = 0;

}  // namespace

void ReadMonotonicClock(long long* seconds, long long* micros) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    *seconds = now.tv_sec;
    *micros = now.tv_nsec / 1000;
}

void SDL_StartTicks() { ReadMonotonicClock(&gStartSeconds, &gStartMicros); }

unsigned int SDL_GetTicks() {
    long long seconds = 0, micros = 0;
    ReadMonotonicClock(&seconds, &micros);
    return TicksBetween(gStartSeconds, gStartMicros, seconds, micros);
}

unsigned int TicksBetween(long long startSeconds, long long startMicros, long long nowSeconds, long long nowMicros) {
    const long long ms = (nowSeconds - startSeconds) * 1000 + (nowMicros - startMicros) / 1000;
    return static_cast<unsigned int>(static_cast<unsigned long long>(ms));
}
