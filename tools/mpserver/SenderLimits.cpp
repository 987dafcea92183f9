#include "SenderLimits.h"

#include <algorithm>

#include "ServerLog.h"
#include "ServerOptions.h"
#include "net/transport/IPAddress.h"

namespace {

const char* const kWhat[SenderLimits::kKinds] = {"registrations", "chat lines", "packets"};

}  // namespace

SenderLimits::SenderLimits(const int (&perSecond)[kKinds], int maxSenders) : mMaxSenders(maxSenders) {
    std::copy(perSecond, perSecond + kKinds, mPerSecond);
}

double SenderLimits::Burst(Kind kind) const { return BurstOf(mPerSecond[kind]); }

void SenderLimits::Refill(Sender& sender, unsigned nowMillis) const {
    const double seconds = static_cast<double>(nowMillis - sender.last) / 1000.0;
    sender.last = nowMillis;
    for (int kind = 0; kind < kKinds; ++kind) {
        Bucket& bucket = sender.buckets[kind];
        bucket.tokens = std::min(Burst(static_cast<Kind>(kind)), bucket.tokens + seconds * mPerSecond[kind]);
    }
}

bool SenderLimits::MakeRoom(unsigned nowMillis) {
    for (auto it = mSenders.begin(); it != mSenders.end();) {
        Refill(it->second, nowMillis);
        bool full = true;
        for (int kind = 0; kind < kKinds; ++kind)
            full = full && it->second.buckets[kind].tokens >= Burst(static_cast<Kind>(kind));
        it = full ? mSenders.erase(it) : std::next(it);
    }
    return static_cast<int>(mSenders.size()) < mMaxSenders;
}

bool SenderLimits::Allow(std::uint32_t host, Kind kind, unsigned nowMillis, ServerLog& log) {
    auto found = mSenders.find(host);
    if (found == mSenders.end()) {
        if (static_cast<int>(mSenders.size()) >= mMaxSenders && !MakeRoom(nowMillis)) {
            ++mRefused[kind];
            return false;
        }
        Sender fresh;
        fresh.last = nowMillis;
        for (int k = 0; k < kKinds; ++k) fresh.buckets[k].tokens = Burst(static_cast<Kind>(k));
        found = mSenders.emplace(host, fresh).first;
    }
    Sender& sender = found->second;
    Refill(sender, nowMillis);
    Bucket& bucket = sender.buckets[kind];
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        bucket.limited = false;
        return true;
    }
    ++mRefused[kind];
    if (!bucket.limited) {
        bucket.limited = true;
        IPAddress address;
        address.host = host;
        log.Print(engine::LogPriority::Warn, "%s: over %d %s a second, refused until it slows down",
                  address.GetString(), mPerSecond[kind], kWhat[kind]);
    }
    return false;
}
