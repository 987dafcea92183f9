#pragma once

#include <vector>

#include "net/transport/IPAddress.h"

// The reliable packets already delivered, by peer and packet id, oldest
// forgotten first. A ring of entries chained into hash buckets, so that a
// lookup costs the same however full the history is; the hash is seeded
// from the system's random source, so that a peer cannot choose ids that
// share one bucket. Nothing is allocated after construction.
class CReceiveHistory {
public:
    // Holds at most `limit` + 1 entries: an add to a history holding more
    // than `limit` forgets the oldest first.
    explicit CReceiveHistory(int limit);

    void Add(const IPAddress& peer, unsigned int id);
    bool Contains(const IPAddress& peer, unsigned int id) const;
    int GetSize() const { return mCount; }

private:
    struct Entry {
        IPAddress peer;
        unsigned int id = 0;
        int next = -1;  // the following entry of the same bucket
    };

    int BucketOf(const IPAddress& peer, unsigned int id) const;
    void ForgetOldest();

    int mLimit;
    std::vector<Entry> mEntries;  // the ring
    std::vector<int> mBuckets;    // first entry of each bucket, -1 for none
    int mOldest = 0;
    int mCount = 0;
    unsigned long long mSeed = 0;
};
