#include "net/transport/CPeerHistories.h"

CPeerHistories::CPeerHistories(int limitPerPeer, int maxPeers)
    : mLimitPerPeer(limitPerPeer), mMaxPeers(maxPeers < 1 ? 1 : maxPeers) {}

void CPeerHistories::Add(const IPAddress& peer, unsigned int id) {
    Peer& known = PeerFor(peer);
    known.history.Add(id);
    known.lastAdd = ++mAdds;
}

bool CPeerHistories::Contains(const IPAddress& peer, unsigned int id) const {
    const Peer* known = Find(peer.GetKey());
    return known && known->history.Contains(id);
}

CPeerHistories::Peer* CPeerHistories::Find(unsigned long long key) const {
    if (mLast && mLastKey == key) return mLast;
    const auto known = mPeers.find(key);
    if (known == mPeers.end()) return nullptr;
    mLastKey = key;
    mLast = known->second.get();
    return mLast;
}

CPeerHistories::Peer& CPeerHistories::PeerFor(const IPAddress& peer) {
    const unsigned long long key = peer.GetKey();
    if (Peer* found = Find(key)) return *found;
    std::unique_ptr<Peer>& known = mPeers[key];
    if (static_cast<int>(mPeers.size()) > mMaxPeers) {
        // The new peer's own slot is empty and holds no delivery.
        auto idlest = mPeers.end();
        for (auto it = mPeers.begin(); it != mPeers.end(); ++it)
            if (it->second && (idlest == mPeers.end() || it->second->lastAdd < idlest->second->lastAdd)) idlest = it;
        if (idlest != mPeers.end()) {
            if (idlest->second.get() == mLast) mLast = nullptr;
            mPeers.erase(idlest);
        }
    }
    // Erasing another element leaves references to this one valid.
    known.reset(new Peer(mLimitPerPeer));
    mLastKey = key;
    mLast = known.get();
    return *known;
}
