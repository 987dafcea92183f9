#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "net/transport/CReceiveHistory.h"
#include "net/transport/IPAddress.h"

// The reliable packets delivered lately, remembered for each peer apart for
// at least the horizon (as long as a peer resends a packet whose
// acknowledgement it missed), so that a repeat is never delivered again.
// Nothing a peer sends pushes a live entry out: a peer whose history is
// full waits (its records are neither delivered nor acknowledged, so it
// sends them again later), and so does a newcomer while every stranger's
// slot holds a live history. Peers watched by ping registration are kept
// apart from strangers: strangers cannot take their room.
//
// Memory: at most `maxStrangers` stranger histories, sharing
// `strangerEntries` blocks of ids, and one history of at most
// `limitPerPeer` blocks per registered peer (the ping manager bounds their
// number); a block and its share of the buckets take some 32 bytes, and a
// history whose newest entry is past the horizon is let go.
class CPeerHistories {
public:
    enum class Verdict {
        New,     // not delivered lately, and there is room to remember it
        Repeat,  // delivered lately
        Wait,    // no room to remember it: neither deliver nor acknowledge
    };

    CPeerHistories(unsigned int horizon, int limitPerPeer, int maxStrangers, int strangerEntries);

    Verdict Check(const IPAddress& peer, unsigned int id, bool registered, unsigned int now);
    // After a New verdict, once delivered.
    void Add(const IPAddress& peer, unsigned int id, bool registered, unsigned int now);
    bool Contains(const IPAddress& peer, unsigned int id) const;
    int GetPeerCount() const { return static_cast<int>(mPeers.size()); }
    int GetStrangerCount() const { return mStrangers; }
    unsigned int GetHorizon() const { return mHorizon; }

private:
    struct Peer {
        explicit Peer(int limit) : history(limit) {}
        CReceiveHistory history;
        bool registered = false;
    };

    // The peer's history, or null; records come in runs from one peer, so
    // the last one found is kept at hand.
    Peer* Find(unsigned long long key) const;
    // Forgets what is past the horizon, keeping the strangers' count.
    void Expire(Peer& peer, unsigned int now);
    // A peer moves out of the strangers once registered.
    void Promote(Peer& peer, bool registered);
    bool StrangerHasRoom(const Peer& peer) const;
    // Whether a stranger's slot is free, letting go of histories past the
    // horizon to free one.
    bool FreeStrangerSlot(unsigned int now);
    void ForgetPastTheHorizon(unsigned int now);
    void Erase(std::unordered_map<unsigned long long, std::unique_ptr<Peer>>::iterator peer);

    unsigned int mHorizon;
    int mLimitPerPeer;
    int mMaxStrangers;
    int mStrangerEntries;
    std::unordered_map<unsigned long long, std::unique_ptr<Peer>> mPeers;
    int mStrangers = 0;
    int mStrangerEntriesUsed = 0;
    // The table's size at which a new peer first lets go of the histories
    // past the horizon.
    static constexpr std::size_t kFirstLook = 128;
    std::size_t mLookAt = kFirstLook;
    // The tick of a look for a free slot that found none: one look a tick
    // at most, however many newcomers knock.
    unsigned int mFruitlessLook = 0;
    bool mLookedInVain = false;
    mutable unsigned long long mLastKey = 0;
    mutable Peer* mLast = nullptr;
};
