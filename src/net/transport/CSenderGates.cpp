#include "net/transport/CSender.h"

#include <algorithm>

#include "net/transport/CTransportClock.h"

// The latency gate of each destination, and the pacing of all of them
// together.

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
