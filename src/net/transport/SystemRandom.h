#pragma once

// 64 bits from the system's random source, for values a peer must not be
// able to guess (first packet ids, hash seeds). Falls back to the clock,
// with a log line, only when the source cannot be read.
unsigned long long SystemRandom64();
