#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "net/transport/CNetCore.h"
#include "net/transport/CNetSetting.h"

class CPacket;

// One seat of the load: a client core of its own on its own loopback
// address, speaking the packets as the lobby's client does. Stepped by one
// worker thread; the load's thread pushes its requests.
class LoadSeat {
public:
    using Clock = std::chrono::steady_clock;

    LoadSeat(int index, const IPAddress& server, unsigned latency);
    virtual ~LoadSeat() = default;
    LoadSeat(const LoadSeat&) = delete;
    LoadSeat& operator=(const LoadSeat&) = delete;

    bool Start();
    // One step: what arrived handled. False when nothing arrived.
    bool Step();

    void Register();
    void Subscribe();
    // A global chat line carrying when it was said.
    void Say();
    // A line that no seat counts.
    void Chatter();
    void OpenRoom();
    void Join(unsigned short room);

    bool Registered() const { return mRegistered.load(); }
    // Told "server full" at least once.
    bool Refused() const { return mRefused.load(); }
    bool Subscribed() const { return mSubscribed.load(); }
    unsigned short Room() const { return mRoom.load(); }
    // Lines heard, each once; and lines heard again.
    long LinesHeard() const { return mLines.load(); }
    long LinesHeardTwice() const { return mTwice.load(); }
    bool JoinAnswered() const { return mJoinAnswered.load(); }
    // Milliseconds from saying to hearing, of every line heard since the
    // last call, and from asking to join to the answer.
    std::vector<double> TakeLineLatencies();
    double JoinMillis() const { return mJoinMillis.load(); }

private:
    void Send(CPacket& packet);
    void Handle(CPacket& packet);

    int mIndex;
    CNetSetting mSetting;
    CNetCore mCore;
    IPAddress mServer;
    std::atomic<bool> mRegistered{false};
    std::atomic<bool> mRefused{false};
    std::atomic<bool> mSubscribed{false};
    std::atomic<unsigned short> mRoom{0};
    std::atomic<long> mLines{0};
    std::atomic<long> mTwice{0};
    std::atomic<bool> mJoinAnswered{false};
    std::atomic<double> mJoinMillis{0};
    std::atomic<long long> mJoinAskedMicros{0};  // 0: not asked
    std::mutex mLatencyLock;
    std::vector<double> mLatencies;
    std::unordered_set<std::string> mHeard;  // worker thread only
};
