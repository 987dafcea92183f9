#pragma once

#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

// A mutex for locks held only for a few hundred nanoseconds by several busy
// threads: a thread that finds it taken tries again for a moment before it
// sleeps, since going to sleep and being woken costs the sleeper and the
// holder each a system call, many times the wait.
class SpinningMutex {
public:
    void lock() {
        for (int tries = 0; tries < kTries; ++tries) {
            if (mMutex.try_lock()) return;
            Pause();
        }
        mMutex.lock();
    }
    bool try_lock() { return mMutex.try_lock(); }
    void unlock() { mMutex.unlock(); }

private:
    static constexpr int kTries = 64;

    static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#elif defined(__aarch64__) || defined(__arm__)
        __asm__ __volatile__("yield");
#endif
    }

    std::mutex mMutex;
};
