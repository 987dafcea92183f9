#pragma once

#include <cstdint>
#include <unordered_map>

class ServerLog;

// What one sender (a host: a seat has one address) may do a second, each a
// token bucket that holds two seconds' worth, at least four. A sender over
// a limit is refused until tokens come back; the log has one line when such
// a spell begins. The table of senders is bounded: when it is full, senders
// idle long enough to have their buckets full again make room, and an
// unknown sender that finds none is refused.
class SenderLimits {
public:
    enum Kind { kRegistration, kChatLine, kPacket, kKinds };

    SenderLimits(const int (&perSecond)[kKinds], int maxSenders);

    bool Allow(std::uint32_t host, Kind kind, unsigned nowMillis, ServerLog& log);
    long Refused(Kind kind) const { return mRefused[kind]; }
    int Senders() const { return static_cast<int>(mSenders.size()); }

private:
    struct Bucket {
        double tokens = 0;
        bool limited = false;
    };
    struct Sender {
        Bucket buckets[kKinds];
        unsigned last = 0;
    };
    double Burst(Kind kind) const;
    void Refill(Sender& sender, unsigned nowMillis) const;
    bool MakeRoom(unsigned nowMillis);

    int mPerSecond[kKinds];
    int mMaxSenders;
    long mRefused[kKinds] = {};
    std::unordered_map<std::uint32_t, Sender> mSenders;
};
