#pragma once

// The processor time the calling thread has used, in seconds. On a machine
// shared with other work, a frame or a deal timed by the wall clock also
// counts the time the thread waited for a processor; this counts only its
// own work.
#include <time.h>

namespace bench {

inline double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench
