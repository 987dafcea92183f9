#include "net/transport/CPeerHistories.h"

#include <algorithm>

#include "net/transport/CTransportClock.h"

CPeerHistories::CPeerHistories(unsigned int horizon, int limitPerPeer, int maxStrangers, int strangerEntries)
    : mHorizon(horizon),
      mLimitPerPeer(limitPerPeer < 1 ? 1 : limitPerPeer),
      mMaxStrangers(maxStrangers < 1 ? 1 : maxStrangers),
      mStrangerEntries(strangerEntries < 1 ? 1 : strangerEntries) {}

CPeerHistories::Verdict CPeerHistories::Check(const IPAddress& peer, unsigned int id, bool registered,
                                              unsigned int now) {
    if (Peer* known = Find(peer.GetKey())) {
        Expire(*known, now);
        if (known->history.Contains(id)) return Verdict::Repeat;
        Promote(*known, registered);
        if (!known->history.HasRoomFor(id) || !StrangerHasRoom(*known)) return Verdict::Wait;
        return Verdict::New;
    }
    if (registered) return Verdict::New;
    return FreeStrangerSlot(now) && mStrangerEntriesUsed < mStrangerEntries ? Verdict::New : Verdict::Wait;
}

void CPeerHistories::Add(const IPAddress& peer, unsigned int id, bool registered, unsigned int now) {
    const unsigned long long key = peer.GetKey();
    Peer* known = Find(key);
    if (!known) {
        // Histories of peers that registered and went are let go here too,
        // once past the horizon: one look per doubling of the table.
        if (mPeers.size() >= mLookAt) {
            ForgetPastTheHorizon(now);
            mLookAt = std::max(kFirstLook, 2 * mPeers.size());
        }
        std::unique_ptr<Peer>& slot = mPeers[key];
        slot.reset(new Peer(mLimitPerPeer));
        known = slot.get();
        ++mStrangers;
        mLastKey = key;
        mLast = known;
    }
    Promote(*known, registered);
    if (!known->history.HasRoomFor(id)) return;
    if (known->history.Add(id, now) && !known->registered) ++mStrangerEntriesUsed;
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

void CPeerHistories::Expire(Peer& peer, unsigned int now) {
    const int forgotten = peer.history.Forget(mHorizon, now);
    if (!peer.registered) mStrangerEntriesUsed -= forgotten;
}

void CPeerHistories::Promote(Peer& peer, bool registered) {
    if (!registered || peer.registered) return;
    peer.registered = true;
    --mStrangers;
    mStrangerEntriesUsed -= peer.history.GetSize();
}

bool CPeerHistories::StrangerHasRoom(const Peer& peer) const {
    return peer.registered || mStrangerEntriesUsed < mStrangerEntries;
}

bool CPeerHistories::FreeStrangerSlot(unsigned int now) {
    if (mStrangers < mMaxStrangers && mStrangerEntriesUsed < mStrangerEntries) return true;
    if (mLookedInVain && mFruitlessLook == now) return false;
    ForgetPastTheHorizon(now);
    mLookedInVain = mStrangers >= mMaxStrangers;
    mFruitlessLook = now;
    return !mLookedInVain;
}

// A registered peer's history goes too: it holds nothing a repeat could
// still meet.
void CPeerHistories::ForgetPastTheHorizon(unsigned int now) {
    for (auto it = mPeers.begin(); it != mPeers.end();) {
        const auto next = std::next(it);
        Expire(*it->second, now);
        if (it->second->history.GetSize() == 0) Erase(it);
        it = next;
    }
}

void CPeerHistories::Erase(std::unordered_map<unsigned long long, std::unique_ptr<Peer>>::iterator peer) {
    if (peer->second.get() == mLast) mLast = nullptr;
    if (!peer->second->registered) --mStrangers;
    mPeers.erase(peer);
}
