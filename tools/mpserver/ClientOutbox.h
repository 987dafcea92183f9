#pragma once

#include <deque>
#include <set>
#include <vector>

// The reliable packets owed to one client: at most `window` in flight
// (pushed, not yet acknowledged or failed) and at most `maxQueued` waiting
// behind them, so that a client that stops reading cannot make the server
// hold more than that for it.
class ClientOutbox {
public:
    using Bytes = std::vector<unsigned char>;

    ClientOutbox(int window, int maxQueued) : mWindow(window), mMaxQueued(maxQueued) {}

    // True when a packet may be pushed at once.
    bool CanSendNow() const { return mWaiting.empty() && static_cast<int>(mInFlight.size()) < mWindow; }
    void Sent(unsigned id) { mInFlight.insert(id); }
    // False when the queue is full and the packet is dropped.
    bool Hold(Bytes bytes);
    // An acknowledgement or a failure for `id`; false when it is not one of ours.
    bool Done(unsigned id) { return mInFlight.erase(id) > 0; }
    // The next waiting packet once the window has room.
    bool TakeNext(Bytes* bytes);

    int InFlight() const { return static_cast<int>(mInFlight.size()); }
    int Waiting() const { return static_cast<int>(mWaiting.size()); }
    long Dropped() const { return mDropped; }

private:
    int mWindow;
    int mMaxQueued;
    std::set<unsigned> mInFlight;
    std::deque<Bytes> mWaiting;
    long mDropped = 0;
};
