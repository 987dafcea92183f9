#include "net/transport/CReceiveHistory.h"

#include <cstddef>

#include "net/transport/SystemRandom.h"

namespace {

// A power of two at least twice the entries, so chains stay short.
int BucketCountFor(int entries) {
    int buckets = 16;
    while (buckets < 2 * entries) buckets *= 2;
    return buckets;
}

}  // namespace

CReceiveHistory::CReceiveHistory(int limit)
    : mLimit(limit < 0 ? 0 : limit),
      mEntries(static_cast<std::size_t>(mLimit) + 1),
      mBuckets(static_cast<std::size_t>(BucketCountFor(mLimit + 1)), -1),
      mSeed(SystemRandom64()) {}

int CReceiveHistory::BucketOf(const IPAddress& peer, unsigned int id) const {
    unsigned long long x = mSeed ^ (static_cast<unsigned long long>(peer.host) << 32 | id) ^
                           (static_cast<unsigned long long>(peer.port) * 0x9E3779B97F4A7C15ull);
    // splitmix64's finaliser.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<int>(x & (mBuckets.size() - 1));
}

void CReceiveHistory::Add(const IPAddress& peer, unsigned int id) {
    if (mCount > mLimit) ForgetOldest();
    const int slot = (mOldest + mCount) % static_cast<int>(mEntries.size());
    const int bucket = BucketOf(peer, id);
    Entry& entry = mEntries[static_cast<std::size_t>(slot)];
    entry.peer = peer;
    entry.id = id;
    entry.next = mBuckets[static_cast<std::size_t>(bucket)];
    mBuckets[static_cast<std::size_t>(bucket)] = slot;
    ++mCount;
}

bool CReceiveHistory::Contains(const IPAddress& peer, unsigned int id) const {
    for (int slot = mBuckets[static_cast<std::size_t>(BucketOf(peer, id))]; slot >= 0;
         slot = mEntries[static_cast<std::size_t>(slot)].next) {
        const Entry& entry = mEntries[static_cast<std::size_t>(slot)];
        if (entry.id == id && entry.peer == peer) return true;
    }
    return false;
}

void CReceiveHistory::ForgetOldest() {
    const Entry& oldest = mEntries[static_cast<std::size_t>(mOldest)];
    // The oldest entry of its bucket is the last of its chain, since entries
    // are put at the front.
    int* link = &mBuckets[static_cast<std::size_t>(BucketOf(oldest.peer, oldest.id))];
    while (*link >= 0 && *link != mOldest) link = &mEntries[static_cast<std::size_t>(*link)].next;
    if (*link == mOldest) *link = oldest.next;
    mOldest = (mOldest + 1) % static_cast<int>(mEntries.size());
    --mCount;
}
