#include "net/transport/CSender.h"

#include <algorithm>
#include <chrono>

#include "net/transport/CNetwork.h"
#include "net/transport/CTransportClock.h"

// Which thread runs the passes, and when: the pushing thread or the sending
// thread, batches of records queued together, and the sending thread's
// sleep.

namespace {

// Batches the calling thread has open, and whether it queued within them.
thread_local int tOpenBatches = 0;
thread_local bool tQueuedInBatch = false;

}  // namespace

void CSender::WakePasses(const IPAddress& to) {
    if (!mThreaded) {
        if (mNetwork && mProcessingThread) mNetwork->Wake();
        return;
    }
    NoteQueuedTo(to);
    if (tOpenBatches > 0) {
        tQueuedInBatch = true;
        return;
    }
    // This pass takes the held answers too, in the same datagram where they
    // go to the same peer.
    if (mAnswersHeld.load(std::memory_order_relaxed)) mAnswersHeld.store(false, std::memory_order_relaxed);
    PassHereOrHandOver();
}

// While earlier records wait for their acknowledgement, more are likely on
// their way: the sending thread, whose passes take whatever was queued
// meanwhile, sends them in fewer, fuller datagrams. An idle sender sends at
// once from here, with no thread to wake. A record sent here and resent
// later needs no call either: the thread never sleeps past one resend delay
// from its last look, and every resend falls after that.
void CSender::PassHereOrHandOver() {
    if (mAwaitingAck.load(std::memory_order_relaxed) > 0) return CallThread();
    PassHere();
}

void CSender::PassHere() {
    mWorkQueued = true;
    // Records queued during this pass by other threads go in the next one.
    while (mWorkQueued) {
        std::unique_lock<std::mutex> pass(mPassLock, std::try_to_lock);
        // The pass in progress looks again before it sleeps or lets go.
        if (!pass.owns_lock()) return CallThread();
        mWorkQueued = false;
        ProcessSender();
        // A pass that sent nothing would find the same at once: the sending
        // thread waits a tick first.
        if (mLeftDue) return mIdlePass ? WakeSendingThread() : CallThread();
    }
}

void CSender::BeginBatch() { ++tOpenBatches; }

// Behind a gate the sending thread takes the answers: by the time it runs,
// the application may have queued its reply to the same datagram, and both
// then share one datagram rather than the reply waiting out the gate.
// Without a gate the answers go at once, unless held for the reply: a reply
// that carries them saves a datagram each way and a wake-up of each side.
void CSender::EndBatch(bool holdForReply) {
    if (tOpenBatches == 0 || --tOpenBatches > 0 || !tQueuedInBatch) return;
    tQueuedInBatch = false;
    if (mLatency != 0) return CallThread();
    if (!holdForReply || !mThreaded || !mNetwork) return PassHereOrHandOver();
    mAnswersHeld.store(true);
    mNetwork->WakeWithin(kAnswerHoldMicros);
}

void CSender::SendHeldAnswers() {
    if (mAnswersHeld.load(std::memory_order_relaxed) && mAnswersHeld.exchange(false)) PassHereOrHandOver();
}

void CSender::CallThread() {
    if (!mPassesOnProcessingThread) return WakeSendingThread();
    // One wake-up for any number of asks before the pass; a pass already
    // asked for and not begun takes this record too.
    if (mProcessingPassAsked.load()) return;
    if (!mProcessingPassAsked.exchange(true)) mNetwork->Wake();
}

// Mostly one destination: after the first record of a pass, a load.
void CSender::NoteQueuedTo(const IPAddress& to) {
    const unsigned long long key = to.GetKey();
    unsigned long long seen = mQueuedTo.load(std::memory_order_relaxed);
    if (seen == key || seen == kManyDestinations) return;
    if (seen == 0 && mQueuedTo.compare_exchange_strong(seen, key)) return;
    if (seen != key) mQueuedTo.store(kManyDestinations);
}

bool CSender::QueuedElsewhere() const {
    const unsigned long long queued = mQueuedTo.load();
    return queued != 0 && queued != mGateSleepKey.load(std::memory_order_relaxed);
}

// The thread marks itself asleep before it looks at the flags one last
// time, and a caller sets them before it looks whether the thread sleeps:
// one of the two sees the other. Only the first caller to find it asleep
// wakes it. A sleep until the one destination's gate opens sends what is
// queued for it then, and is cut short only for a record to another
// destination, which would otherwise wait out a gate not its own.
void CSender::WakeSendingThread() {
    mWorkQueued = true;
    int asleep = mSleep.load();
    if (asleep == kAwake || (asleep == kAsleepUntilGate && !QueuedElsewhere())) return;
    if (!mSleep.compare_exchange_strong(asleep, kAwake)) return;
    // Taken once, so that the thread is inside its wait, not about to enter.
    { std::lock_guard<std::mutex> lock(mWakeLock); }
    mWakeSignal.notify_one();
}

void CSender::PassIfAsked() {
    if (!mProcessingPassAsked.load(std::memory_order_relaxed) || !mProcessingPassAsked.exchange(false)) return;
    PassHere();
}

void CSender::Process() {
    if (mThreaded) return;
    std::lock_guard<std::mutex> pass(mPassLock);
    ProcessSender();
}

void CSender::PassNow() {
    if (mThreaded) return PassHere();
    Process();
}

void CSender::endThread() {
    mStopRequested = true;
    { std::lock_guard<std::mutex> lock(mWakeLock); }
    mWakeSignal.notify_one();
    if (mThread.joinable()) mThread.join();
}

// Marked asleep before every wait, not once: a wake-up whose pass another
// thread ran meanwhile set the thread awake, and a thread that slept on so
// marked would hear no later wake-up until its timer.
void CSender::WaitForWork(unsigned int millis, bool untilGate) {
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::microseconds(GetClock()->MicrosUntil(std::min(millis, kLongestTransportSleepMs)));
    std::unique_lock<std::mutex> lock(mWakeLock);
    while (true) {
        mSleep = untilGate ? kAsleepUntilGate : kAsleep;
        if (mStopRequested || (untilGate ? QueuedElsewhere() : mWorkQueued.load())) break;
        if (!GetClock()->WaitUntil(mWakeSignal, lock, deadline)) break;
    }
    mSleep = kAwake;
}

void CSender::Thread_func(void* arg) {
    auto* sender = static_cast<CSender*>(arg);
    while (!sender->mStopRequested) {
        unsigned int wait = 0;
        bool untilGate = false;
        {
            std::lock_guard<std::mutex> pass(sender->mPassLock);
            sender->mWorkQueued = false;
            sender->mQueuedTo = 0;
            sender->ProcessSender();
            // Never past one resend delay: a record sent on another thread
            // meanwhile falls due no sooner.
            wait = std::min(sender->NextPass(&untilGate), sender->mResendDelay + 1);
        }
        // A record queued from here on either finds the thread awake, which
        // then does not sleep, or wakes it.
        sender->WaitForWork(wait, untilGate);
    }
    sender->mThreadEnded = true;
}
