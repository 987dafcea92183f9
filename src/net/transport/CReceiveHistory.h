#pragma once

#include <vector>

// The reliable packets delivered from one peer lately, by packet id, with
// the time each came; the oldest are forgotten once past the horizon the
// owner gives. Ids are kept in blocks of 64 consecutive ones, a bit each,
// since a sender numbers its packets in turn: a peer sending flat out takes
// one entry per 64 packets. A ring of blocks in the order they were begun,
// chained into hash buckets, so that a lookup costs the same however full
// the history is; the hash is seeded from the system's random source, so
// that a peer cannot choose ids that share one bucket. A block is kept for
// the horizon after its newest id. The ring grows with the history up to
// its limit, so a peer that sends little takes little room; once full,
// nothing is allocated.
class CReceiveHistory {
public:
    static constexpr int kIdsPerBlock = 64;

    // Holds at most `limit` blocks.
    explicit CReceiveHistory(int limit);

    // Whether `id` would be kept now: the history is not full, or its
    // block is there already.
    bool HasRoomFor(unsigned int id) const;
    // After HasRoomFor (or the oldest block is forgotten early); whether it
    // took a block.
    bool Add(unsigned int id, unsigned int now);
    bool Contains(unsigned int id) const;
    // Forgets the blocks, oldest first, whose newest id came more than
    // `horizon` ms before `now`; how many.
    int Forget(unsigned int horizon, unsigned int now);
    // In blocks.
    int GetSize() const { return mCount; }
    bool IsFull() const { return mCount >= mLimit; }
    // When the newest id came; 0 for a history that never had one.
    unsigned int GetNewest() const { return mNewest; }
    // The most blocks one bucket chains, for tests of the hash.
    int GetLongestChain() const;

private:
    struct Entry {
        unsigned int block = 0;  // id / kIdsPerBlock
        unsigned int time = 0;   // of its newest id
        unsigned long long ids = 0;
        int next = -1;  // the following entry of the same bucket
    };

    int BucketOf(unsigned int block) const;
    // The ring slot of `block`, -1 when absent.
    int Find(unsigned int block) const;
    void ForgetOldest();
    // A ring of twice the room (at most the limit), oldest entry first.
    void Grow();
    void Link(int slot);

    int mLimit;
    std::vector<Entry> mEntries;  // the ring
    std::vector<int> mBuckets;    // first entry of each bucket, -1 for none
    int mOldest = 0;
    int mCount = 0;
    unsigned int mNewest = 0;
    unsigned long long mSeed = 0;
};
