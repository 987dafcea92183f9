#pragma once

#include <deque>
#include <map>
#include <vector>

// The reliable packets owed to one client, in order: at most a window of
// them in flight (pushed, not yet acknowledged), the rest waiting here
// rather than in the transport's queue, which all clients share. The
// window opens one packet per acknowledgement up to `window` and falls to
// one when a packet fails, so that a client that stops acknowledging holds
// one packet in flight, not a window's worth. A failed packet goes back to
// the front, to be sent again while the client is alive. Only a client more
// than `maxQueued` packets behind loses packets, the newest first.
class ClientOutbox {
public:
    using Bytes = std::vector<unsigned char>;

    ClientOutbox(int window, int maxQueued) : mMaxWindow(window), mMaxQueued(maxQueued) {}

    // False when the queue is full and the packet is dropped.
    bool Queue(Bytes bytes);
    // Whether the front packet may be pushed now.
    bool Ready() const { return !mWaiting.empty() && static_cast<int>(mInFlight.size()) < mWindow; }
    const Bytes& Front() const { return mWaiting.front(); }
    // The front packet was pushed as `id`.
    void SentFront(unsigned id);
    // False when `id` is not one of ours.
    bool Acknowledged(unsigned id);
    bool Failed(unsigned id);

    int InFlight() const { return static_cast<int>(mInFlight.size()); }
    int Waiting() const { return static_cast<int>(mWaiting.size()); }
    int Window() const { return mWindow; }
    long Dropped() const { return mDropped; }

private:
    int mMaxWindow;
    int mMaxQueued;
    int mWindow = 1;
    std::map<unsigned, Bytes> mInFlight;
    std::deque<Bytes> mWaiting;
    long mDropped = 0;
};
