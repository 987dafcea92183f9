#pragma once

#include <memory>
#include <unordered_map>

#include "net/transport/CReceiveHistory.h"
#include "net/transport/IPAddress.h"

// The reliable packets delivered, remembered for each peer apart, so that
// one peer's traffic cannot push another's out of the history and have its
// repeats delivered again. At most a bounded number of peers are
// remembered; a peer beyond them takes the place of the one whose last
// delivery is oldest.
class CPeerHistories {
public:
    // Each peer's history holds at most `limitPerPeer` + 1 ids.
    CPeerHistories(int limitPerPeer, int maxPeers);

    void Add(const IPAddress& peer, unsigned int id);
    bool Contains(const IPAddress& peer, unsigned int id) const;
    int GetPeerCount() const { return static_cast<int>(mPeers.size()); }

private:
    struct Peer {
        explicit Peer(int limit) : history(limit) {}
        CReceiveHistory history;
        unsigned long long lastAdd = 0;
    };

    // The peer's history, or null; records come in runs from one peer, so
    // the last one found is kept at hand.
    Peer* Find(unsigned long long key) const;
    Peer& PeerFor(const IPAddress& peer);

    int mLimitPerPeer;
    int mMaxPeers;
    std::unordered_map<unsigned long long, std::unique_ptr<Peer>> mPeers;
    unsigned long long mAdds = 0;
    mutable unsigned long long mLastKey = 0;
    mutable Peer* mLast = nullptr;
};
