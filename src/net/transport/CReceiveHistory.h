#pragma once

#include <vector>

// The reliable packets already delivered from one peer, by packet id, oldest
// forgotten first. A ring of entries chained into hash buckets, so that a
// lookup costs the same however full the history is; the hash is seeded
// from the system's random source, so that a peer cannot choose ids that
// share one bucket. The ring grows with the history up to its limit, so a
// peer that sends little takes little room; once full, nothing is
// allocated.
class CReceiveHistory {
public:
    // Holds at most `limit` + 1 entries: an add to a history holding more
    // than `limit` forgets the oldest first.
    explicit CReceiveHistory(int limit);

    void Add(unsigned int id);
    bool Contains(unsigned int id) const;
    int GetSize() const { return mCount; }

private:
    struct Entry {
        unsigned int id = 0;
        int next = -1;  // the following entry of the same bucket
    };

    int BucketOf(unsigned int id) const;
    void ForgetOldest();
    // A ring of twice the room (at most limit + 1), oldest entry first.
    void Grow();
    void Link(int slot);

    int mLimit;
    std::vector<Entry> mEntries;  // the ring
    std::vector<int> mBuckets;    // first entry of each bucket, -1 for none
    int mOldest = 0;
    int mCount = 0;
    unsigned long long mSeed = 0;
};
