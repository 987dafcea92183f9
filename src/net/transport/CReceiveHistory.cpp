#include "net/transport/CReceiveHistory.h"

#include <algorithm>
#include <cstddef>

#include "net/transport/CTransportClock.h"
#include "net/transport/SystemRandom.h"

namespace {

constexpr int kFirstRoom = 16;

// A power of two at least twice the entries, so chains stay short.
std::size_t BucketCountFor(int entries) {
    std::size_t buckets = 16;
    while (buckets < 2 * static_cast<std::size_t>(entries)) buckets *= 2;
    return buckets;
}

unsigned int BlockOf(unsigned int id) { return id / CReceiveHistory::kIdsPerBlock; }
unsigned long long BitOf(unsigned int id) { return 1ull << (id % CReceiveHistory::kIdsPerBlock); }

}  // namespace

CReceiveHistory::CReceiveHistory(int limit)
    : mLimit(limit < 1 ? 1 : limit),
      mEntries(static_cast<std::size_t>(std::min(mLimit, kFirstRoom))),
      mBuckets(BucketCountFor(static_cast<int>(mEntries.size())), -1),
      mSeed(SystemRandom64()) {}

int CReceiveHistory::BucketOf(unsigned int block) const {
    unsigned long long x = mSeed ^ block;
    // splitmix64's finaliser.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<int>(x & (mBuckets.size() - 1));
}

int CReceiveHistory::Find(unsigned int block) const {
    for (int slot = mBuckets[static_cast<std::size_t>(BucketOf(block))]; slot >= 0;
         slot = mEntries[static_cast<std::size_t>(slot)].next)
        if (mEntries[static_cast<std::size_t>(slot)].block == block) return slot;
    return -1;
}

bool CReceiveHistory::HasRoomFor(unsigned int id) const { return !IsFull() || Find(BlockOf(id)) >= 0; }

bool CReceiveHistory::Add(unsigned int id, unsigned int now) {
    mNewest = now;
    const int found = Find(BlockOf(id));
    if (found >= 0) {
        Entry& entry = mEntries[static_cast<std::size_t>(found)];
        entry.ids |= BitOf(id);
        entry.time = now;
        return false;
    }
    if (IsFull()) ForgetOldest();
    if (mCount == static_cast<int>(mEntries.size())) Grow();
    const int slot = (mOldest + mCount) % static_cast<int>(mEntries.size());
    Entry& entry = mEntries[static_cast<std::size_t>(slot)];
    entry.block = BlockOf(id);
    entry.ids = BitOf(id);
    entry.time = now;
    Link(slot);
    ++mCount;
    return true;
}

bool CReceiveHistory::Contains(unsigned int id) const {
    const int slot = Find(BlockOf(id));
    return slot >= 0 && (mEntries[static_cast<std::size_t>(slot)].ids & BitOf(id)) != 0;
}

// A block touched late holds back those begun after it, which then go a
// little later than they might: never earlier.
int CReceiveHistory::Forget(unsigned int horizon, unsigned int now) {
    int forgotten = 0;
    for (; mCount > 0 && TicksSince(mEntries[static_cast<std::size_t>(mOldest)].time, now) > horizon; ++forgotten)
        ForgetOldest();
    return forgotten;
}

int CReceiveHistory::GetLongestChain() const {
    int longest = 0;
    for (int first : mBuckets) {
        int chain = 0;
        for (int slot = first; slot >= 0; slot = mEntries[static_cast<std::size_t>(slot)].next) ++chain;
        longest = std::max(longest, chain);
    }
    return longest;
}

void CReceiveHistory::Link(int slot) {
    int& first = mBuckets[static_cast<std::size_t>(BucketOf(mEntries[static_cast<std::size_t>(slot)].block))];
    mEntries[static_cast<std::size_t>(slot)].next = first;
    first = slot;
}

void CReceiveHistory::Grow() {
    const int room = static_cast<int>(mEntries.size());
    std::vector<Entry> entries(static_cast<std::size_t>(std::min(2 * room, mLimit)));
    for (int age = 0; age < mCount; ++age)
        entries[static_cast<std::size_t>(age)] = mEntries[static_cast<std::size_t>((mOldest + age) % room)];
    mEntries.swap(entries);
    mBuckets.assign(BucketCountFor(static_cast<int>(mEntries.size())), -1);
    mOldest = 0;
    // Oldest first, so that each chain still ends with its oldest entry.
    for (int slot = 0; slot < mCount; ++slot) Link(slot);
}

void CReceiveHistory::ForgetOldest() {
    const Entry& oldest = mEntries[static_cast<std::size_t>(mOldest)];
    // The oldest entry of its bucket is the last of its chain, since entries
    // are put at the front.
    int* link = &mBuckets[static_cast<std::size_t>(BucketOf(oldest.block))];
    while (*link >= 0 && *link != mOldest) link = &mEntries[static_cast<std::size_t>(*link)].next;
    if (*link == mOldest) *link = oldest.next;
    mOldest = (mOldest + 1) % static_cast<int>(mEntries.size());
    --mCount;
}
