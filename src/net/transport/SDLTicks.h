#pragma once

// The transport's millisecond clock. It runs on the monotonic clock, so a
// change of the wall clock cannot make ping and resend times jump.
void SDL_StartTicks();
// Milliseconds since SDL_StartTicks; wraps after about 49.7 days.
unsigned int SDL_GetTicks();

// The monotonic clock in whole seconds and microseconds.
void ReadMonotonicClock(long long* seconds, long long* micros);

// The clock's arithmetic: (seconds apart) x 1000 + (microseconds apart) /
// 1000, the division truncating toward zero, wrapped to 32 bits.
unsigned int TicksBetween(long long startSeconds, long long startMicros, long long nowSeconds, long long nowMicros);
