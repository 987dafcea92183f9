#include "net/transport/CSender.h"

#include <algorithm>

#include "net/transport/CTransportClock.h"

// The latency gate of each destination, the pacing of all of them
// together, and when a pass next has something to do.

// Both count across a wrap of the ticks, so that a gate stays shut for no
// 49 days after one. A latency of 0 asks for no least time between
// datagrams, so it leaves every gate open rather than letting one datagram
// through per tick.
bool CSender::ImplementLatency(const IPAddress& to) { return MillisToGate(to, Now()) == 0; }

unsigned int CSender::MillisToGate(const IPAddress& to, unsigned int now) const {
    if (mLatency == 0) return 0;
    const auto shut = mGateShutAt.find(to.GetKey());
    return shut == mGateShutAt.end() ? 0 : TicksUntilPast(shut->second, mLatency, now);
}

void CSender::ShutGate(const IPAddress& to, unsigned int now) {
    if (mLatency == 0) return;
    mGateShutAt[to.GetKey()] = now;
    if (mGateShutAt.size() < mGatePruneAt) return;
    // Only gates shut within the last period are kept: the map holds the
    // peers served lately, and pruning it costs once per doubling.
    for (auto it = mGateShutAt.begin(); it != mGateShutAt.end();)
        it = TicksSince(it->second, now) > mLatency ? mGateShutAt.erase(it) : std::next(it);
    mGatePruneAt = std::max<std::size_t>(64, 2 * mGateShutAt.size());
}

// A credit of at most one datagram, or of one tick's share where that is
// more: the pacing never lets a burst through after a quiet spell.
bool CSender::PacingAllows() {
    if (mPacing == 0) return true;
    const unsigned int now = Now();
    const long long most = std::max<long long>(kPacingDatagram, mPacing);
    const long long earned = static_cast<long long>(std::min(TicksSince(mPacingStamp, now), 1000u)) * mPacing;
    mPacingCredit = std::min(most, mPacingCredit + earned);
    mPacingStamp = now;
    return mPacingCredit >= kPacingDatagram;
}

unsigned int CSender::MillisToPacing(unsigned int now) const {
    if (mPacing == 0) return 0;
    const long long earned = static_cast<long long>(std::min(TicksSince(mPacingStamp, now), 1000u)) * mPacing;
    const long long missing = kPacingDatagram - (mPacingCredit + earned);
    return missing <= 0 ? 0 : static_cast<unsigned int>((missing + mPacing - 1) / mPacing);
}

unsigned int CSender::MillisToNextPass() {
    std::lock_guard<std::mutex> pass(mPassLock);
    bool untilGate = false;
    return NextPass(&untilGate);
}

unsigned int CSender::NextPass(bool* untilGate) {
    *untilGate = false;
    if (!mQuickQueue) return kNothingDue;
    const unsigned int now = Now();
    unsigned int soonest = kNothingDue;
    bool oneDestination = true;
    {
        std::lock_guard<SpinningMutex> lock(mQueueLock);
        // What came since the last pass is new to it.
        if (mNotAdmitted.load(std::memory_order_relaxed) > 0) mIdlePass = false;
        AdmitQueued();
        const CSendQueue* withRecords = nullptr;
        for (const CSendQueue* queue : {mQuickQueue, mNormalQueue}) {
            if (queue->IsEmpty()) continue;
            soonest = SoonestFrom(queue, now, soonest);
            oneDestination = oneDestination && queue->HasOneDestination() &&
                             (!withRecords || withRecords->GetOnlyDestination() == queue->GetOnlyDestination());
            withRecords = queue;
        }
        // Sleeping through pushes until the gate opens loses nothing while
        // every record goes to that one destination; one to another wakes
        // the thread (see WakeSendingThread).
        if (oneDestination && withRecords && soonest > 0 && soonest != kNothingDue) {
            const IPAddress& only = withRecords->GetOnlyDestination();
            *untilGate =
                soonest == MillisToGate(only, now) && (withRecords->FirstUnsent() || mQuickQueue->FirstUnsent());
            if (*untilGate) mGateSleepKey.store(only.GetKey(), std::memory_order_relaxed);
        }
    }
    if (soonest == kNothingDue) return kNothingDue;
    const unsigned int wait = std::max(soonest, MillisToPacing(now));
    // A pass that found due records and sent none would find them again at
    // once: wait for the next tick instead.
    if (wait == 0 && mIdlePass) return 1;
    return wait;
}

unsigned int CSender::SoonestFrom(const CSendQueue* queue, unsigned int now, unsigned int best) const {
    auto consider = [&](const CReliablePacket* packet, unsigned int due) {
        best = std::min(best, std::max(due, MillisToGate(packet->mAddress, now)));
    };
    // Records not sent yet are due at once.
    for (const CReliablePacket* packet = queue->FirstUnsent(); packet && best > 0; packet = packet->mNext) {
        consider(packet, 0);
        // With one destination the first says it for all.
        if (queue->HasOneDestination()) break;
    }
    // The sent ones fall due in send order.
    for (const CReliablePacket* packet = queue->FirstAwaitingAck(); packet; packet = packet->mNext) {
        const unsigned int due = TicksUntilPast(packet->mLastSent, packet->mResendDelay, now);
        if (due >= best) break;
        consider(packet, due);
        if (queue->HasOneDestination()) break;
    }
    return best;
}
