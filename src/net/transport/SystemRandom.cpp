#include "net/transport/SystemRandom.h"

#ifdef __ANDROID__
// Bionic has arc4random at every API level; getrandom only from 28 on.
#include <stdlib.h>

unsigned long long SystemRandom64() {
    unsigned long long value = 0;
    arc4random_buf(&value, sizeof value);
    return value;
}

#else
#include <sys/random.h>
#include <time.h>
#include <cerrno>

#include "engine/core/Log.h"

unsigned long long SystemRandom64() {
    unsigned long long value = 0;
    ssize_t got = -1;
    do {
        got = ::getrandom(&value, sizeof value, 0);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof value)) return value;
    engine::logPrint(engine::LogPriority::Warn, "SystemRandom", "no system random source, errno=%d", errno);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<unsigned long long>(now.tv_sec) * 1000000007ull ^ static_cast<unsigned long long>(now.tv_nsec);
}
#endif
