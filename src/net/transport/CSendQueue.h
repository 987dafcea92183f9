#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "net/transport/CSendingPacket.h"
#include "net/transport/IPAddress.h"

// One of the sender's queues. Its elements keep their queue order (those
// pushed to the front ahead of all others), but the ones that went out and
// wait for their acknowledgement are listed apart, in the order they were
// sent: all of them share one resend delay, so the first of that list is the
// first to fall due again, and a pass looks at no element that is not due.
// Acknowledgements find their element by id through an index. Elements come
// from a pool that grows in steps and never shrinks, so steady traffic does
// not allocate.
//
// It has two sides, each under one of the sender's locks, so that pushing a
// record never waits for a pass or for acknowledgements: the intake (the
// pool's free elements and the records pushed since they were last taken)
// and the queue proper. Taking the intake, under both, is quick: it hands
// over the records pushed since and takes back the elements removed since.
// Admitting them is the queue side's.
class CSendQueue {
public:
    // Elements linked through their mPrev and mNext.
    struct List {
        CReliablePacket* first = nullptr;
        CReliablePacket* last = nullptr;
        int size = 0;
    };

    explicit CSendQueue(int reserved);
    ~CSendQueue();

    CSendQueue(const CSendQueue&) = delete;
    CSendQueue& operator=(const CSendQueue&) = delete;

    // Intake side. A blank element to fill and push; null when memory is
    // out.
    CReliablePacket* Take();
    void PushBack(CReliablePacket* element);
    void PushFront(CReliablePacket* element);
    int GetIntakeSize() const { return mIntake.size; }

    // Both sides.
    List TakeIntake();
    // Queue side: lists what was taken.
    void Admit(List pushed);

    // Queue side, from here on. Out of the queue, back to the pool at the
    // next TakeIntake.
    void Remove(CReliablePacket* element);
    // After it went out, stamped with its send time: behind every element
    // sent before it.
    void MoveToAwaitingAck(CReliablePacket* element);

    // The first in queue order with this id, and sent to `to` unless that is
    // null.
    CReliablePacket* Find(unsigned int id, const IPAddress* to) const;

    // Admitted and not sent yet, in queue order; follow with mNext.
    CReliablePacket* FirstUnsent() const { return mUnsent.first; }
    // Sent and waiting for an acknowledgement, the earliest sent first.
    CReliablePacket* FirstAwaitingAck() const { return mAwaiting.first; }

    // The one destination of every element, when there is just one: the
    // common case, where a pass need not weigh destinations.
    bool HasOneDestination() const { return mDestinations.size() == 1; }
    const IPAddress& GetOnlyDestination() const { return mDestinations.begin()->second.peer; }

    int GetSize() const { return mUnsent.size + mAwaiting.size; }
    int GetAwaitingAckCount() const { return mAwaiting.size; }
    bool IsEmpty() const { return GetSize() == 0; }
    int GetPoolSize() const { return static_cast<int>(mPool.size()); }

private:
    static void Append(List* list, CReliablePacket* element);
    // Before `at`, or at the end when it is null.
    static void InsertBefore(List* list, CReliablePacket* at, CReliablePacket* element);
    static void Prepend(List* list, CReliablePacket* element);
    static void Unlink(List* list, CReliablePacket* element);
    List* ListOf(CReliablePacket* element) { return element->mAwaitingAck ? &mAwaiting : &mUnsent; }

    unsigned int BucketOf(unsigned int id) const;
    void Index(CReliablePacket* element);
    void Unindex(CReliablePacket* element);
    // More buckets once the elements outnumber them.
    void GrowIndex();
    bool GrowPool(int elements);

    // Intake side.
    std::vector<std::unique_ptr<CReliablePacket>> mPool;
    CReliablePacket* mFree = nullptr;
    List mIntake;
    // Pushes to the front count down from here, pushes to the back up.
    long long mFrontOrder = 0;
    long long mBackOrder = 0;
    // Queue side.
    CReliablePacket* mReturnedFirst = nullptr;
    CReliablePacket* mReturnedLast = nullptr;
    List mUnsent;
    List mAwaiting;
    std::vector<CReliablePacket*> mBuckets;
    unsigned int mBucketBits = 0;
    // Queue side: each destination of an element, with its element count.
    struct Destination {
        IPAddress peer;
        int elements = 0;
    };
    std::unordered_map<unsigned long long, Destination> mDestinations;
    void CountDestination(const IPAddress& peer, int change);
};
