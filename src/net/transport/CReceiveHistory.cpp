#include "net/transport/CReceiveHistory.h"

#include <algorithm>
#include <cstddef>

#include "net/transport/SystemRandom.h"

namespace {

constexpr int kFirstRoom = 16;

// A power of two at least twice the entries, so chains stay short.
std::size_t BucketCountFor(int entries) {
    std::size_t buckets = 16;
    while (buckets < 2 * static_cast<std::size_t>(entries)) buckets *= 2;
    return buckets;
}

}  // namespace

CReceiveHistory::CReceiveHistory(int limit)
    : mLimit(limit < 0 ? 0 : limit),
      mEntries(static_cast<std::size_t>(std::min(mLimit + 1, kFirstRoom))),
      mBuckets(BucketCountFor(static_cast<int>(mEntries.size())), -1),
      mSeed(SystemRandom64()) {}

int CReceiveHistory::BucketOf(unsigned int id) const {
    unsigned long long x = mSeed ^ id;
    // splitmix64's finaliser.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<int>(x & (mBuckets.size() - 1));
}

void CReceiveHistory::Add(unsigned int id) {
    if (mCount > mLimit) ForgetOldest();
    if (mCount == static_cast<int>(mEntries.size())) Grow();
    const int slot = (mOldest + mCount) % static_cast<int>(mEntries.size());
    mEntries[static_cast<std::size_t>(slot)].id = id;
    Link(slot);
    ++mCount;
}

void CReceiveHistory::Link(int slot) {
    int& first = mBuckets[static_cast<std::size_t>(BucketOf(mEntries[static_cast<std::size_t>(slot)].id))];
    mEntries[static_cast<std::size_t>(slot)].next = first;
    first = slot;
}

void CReceiveHistory::Grow() {
    const int room = static_cast<int>(mEntries.size());
    std::vector<Entry> entries(static_cast<std::size_t>(std::min(2 * room, mLimit + 1)));
    for (int age = 0; age < mCount; ++age)
        entries[static_cast<std::size_t>(age)] = mEntries[static_cast<std::size_t>((mOldest + age) % room)];
    mEntries.swap(entries);
    mBuckets.assign(BucketCountFor(static_cast<int>(mEntries.size())), -1);
    mOldest = 0;
    // Oldest first, so that each chain still ends with its oldest entry.
    for (int slot = 0; slot < mCount; ++slot) Link(slot);
}

bool CReceiveHistory::Contains(unsigned int id) const {
    for (int slot = mBuckets[static_cast<std::size_t>(BucketOf(id))]; slot >= 0;
         slot = mEntries[static_cast<std::size_t>(slot)].next)
        if (mEntries[static_cast<std::size_t>(slot)].id == id) return true;
    return false;
}

void CReceiveHistory::ForgetOldest() {
    const Entry& oldest = mEntries[static_cast<std::size_t>(mOldest)];
    // The oldest entry of its bucket is the last of its chain, since entries
    // are put at the front.
    int* link = &mBuckets[static_cast<std::size_t>(BucketOf(oldest.id))];
    while (*link >= 0 && *link != mOldest) link = &mEntries[static_cast<std::size_t>(*link)].next;
    if (*link == mOldest) *link = oldest.next;
    mOldest = (mOldest + 1) % static_cast<int>(mEntries.size());
    --mCount;
}
