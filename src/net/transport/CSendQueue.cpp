#include "net/transport/CSendQueue.h"

#include <new>

namespace {

// The index starts with 64 buckets and stops doubling at 1048576; beyond that only the chains get
// longer.
constexpr unsigned int kFirstBucketBits = 6;
constexpr unsigned int kMostBucketBits = 20;

}  // namespace

// A reserve cut short by lack of memory is no error here: Take tries to grow the pool again when
// the free list is empty.
CSendQueue::CSendQueue(int reserved) {
    GrowPool(reserved);
    mBucketBits = kFirstBucketBits;
    mBuckets.assign(std::size_t{1} << mBucketBits, nullptr);
}

CSendQueue::~CSendQueue() = default;

// On false the elements made so far stay in the pool and on the free list, so a partly failed
// growth can still serve Take.
bool CSendQueue::GrowPool(int elements) {
    for (int i = 0; i < elements; ++i) {
        CReliablePacket* element = new (std::nothrow) CReliablePacket();
        if (!element) return false;
        mPool.emplace_back(element);
        element->mNext = mFree;
        mFree = element;
    }
    return true;
}

CReliablePacket* CSendQueue::Take() {
    // Doubling, so that a burst grows the pool a few times, not per element.
    if (!mFree) GrowPool(GetPoolSize() + 1);
    CReliablePacket* element = mFree;
    if (!element) return nullptr;
    mFree = element->mNext;
    // The element was most likely freed on another thread: fetch the next
    // one's line now, well before the next record needs it.
    if (mFree) __builtin_prefetch(mFree, 1);
    element->Load();
    element->mPrev = element->mNext = element->mNextWithId = nullptr;
    element->mAwaitingAck = false;
    element->mLastSent = 0;
    return element;
}

void CSendQueue::PushBack(CReliablePacket* element) {
    // Back pushes count 1, 2, 3 and front pushes -1, -2, so comparing mOrder alone gives the queue
    // order.
    element->mOrder = ++mBackOrder;
    Append(&mIntake, element);
}

void CSendQueue::PushFront(CReliablePacket* element) {
    element->mOrder = --mFrontOrder;
    Prepend(&mIntake, element);
}

CSendQueue::List CSendQueue::TakeIntake() {
    List pushed = mIntake;
    mIntake = List();
    // Splices the whole returned list ahead of the free list in constant time, however many
    // elements were removed.
    if (mReturnedLast) {
        mReturnedLast->mNext = mFree;
        mFree = mReturnedFirst;
        mReturnedFirst = mReturnedLast = nullptr;
    }
    return pushed;
}

void CSendQueue::Admit(List pushed) {
    // Both lists are in queue order: one merge, the unsent list being short
    // (only what was pushed since the last pass).
    CReliablePacket* at = mUnsent.first;
    while (CReliablePacket* element = pushed.first) {
        Unlink(&pushed, element);
        while (at && at->mOrder < element->mOrder) at = at->mNext;
        Index(element);
        CountDestination(element->mAddress, 1);
        InsertBefore(&mUnsent, at, element);
    }
}

void CSendQueue::Remove(CReliablePacket* element) {
    Unlink(ListOf(element), element);
    Unindex(element);
    CountDestination(element->mAddress, -1);
    element->Free();
    element->mNext = mReturnedFirst;
    mReturnedFirst = element;
    if (!mReturnedLast) mReturnedLast = element;
}

void CSendQueue::MoveToAwaitingAck(CReliablePacket* element) {
    // ListOf reads mAwaitingAck, so the flag may change only after the unlink. A resent element
    // moves from its place in the awaiting list to the end.
    Unlink(ListOf(element), element);
    element->mAwaitingAck = true;
    Append(&mAwaiting, element);
}

// Index puts new elements at the head of a chain, so the first match need not be the earliest in
// the queue, and the whole chain is compared by mOrder.
CReliablePacket* CSendQueue::Find(unsigned int id, const IPAddress* to) const {
    CReliablePacket* first = nullptr;
    for (CReliablePacket* element = mBuckets[BucketOf(id)]; element; element = element->mNextWithId)
        if (element->mPacketId == id && (!to || element->mAddress == *to) &&
            (!first || element->mOrder < first->mOrder))
            first = element;
    return first;
}

void CSendQueue::CountDestination(const IPAddress& peer, int change) {
    const auto found = mDestinations.try_emplace(peer.GetKey(), Destination{peer, 0}).first;
    found->second.elements += change;
    if (found->second.elements <= 0) mDestinations.erase(found);
}

void CSendQueue::Append(List* list, CReliablePacket* element) {
    element->mPrev = list->last;
    element->mNext = nullptr;
    (list->last ? list->last->mNext : list->first) = element;
    list->last = element;
    ++list->size;
}

void CSendQueue::InsertBefore(List* list, CReliablePacket* at, CReliablePacket* element) {
    if (!at) return Append(list, element);
    element->mNext = at;
    element->mPrev = at->mPrev;
    (at->mPrev ? at->mPrev->mNext : list->first) = element;
    at->mPrev = element;
    ++list->size;
}

void CSendQueue::Prepend(List* list, CReliablePacket* element) {
    element->mPrev = nullptr;
    element->mNext = list->first;
    (list->first ? list->first->mPrev : list->last) = element;
    list->first = element;
    ++list->size;
}

void CSendQueue::Unlink(List* list, CReliablePacket* element) {
    (element->mPrev ? element->mPrev->mNext : list->first) = element->mNext;
    (element->mNext ? element->mNext->mPrev : list->last) = element->mPrev;
    element->mPrev = element->mNext = nullptr;
    --list->size;
}

unsigned int CSendQueue::BucketOf(unsigned int id) const {
    // Ids come in runs: the low bits put a run's elements in neighbouring
    // buckets, one each.
    return id & ((1u << mBucketBits) - 1);
}

void CSendQueue::Index(CReliablePacket* element) {
    // Before the element is listed, so that a regrown index holds it once.
    if (static_cast<std::size_t>(GetSize()) >= mBuckets.size() && mBucketBits < kMostBucketBits) GrowIndex();
    CReliablePacket*& bucket = mBuckets[BucketOf(element->mPacketId)];
    element->mNextWithId = bucket;
    bucket = element;
}

// Walks the links rather than the elements, so the head of a chain needs no case of its own.
void CSendQueue::Unindex(CReliablePacket* element) {
    for (CReliablePacket** link = &mBuckets[BucketOf(element->mPacketId)]; *link; link = &(*link)->mNextWithId) {
        if (*link != element) continue;
        *link = element->mNextWithId;
        element->mNextWithId = nullptr;
        return;
    }
}

// One more bit changes the bucket of about half the ids, so every chain is rebuilt: with 6 bits
// ids 1 and 65 share bucket 1, with 7 they part.
void CSendQueue::GrowIndex() {
    ++mBucketBits;
    mBuckets.assign(std::size_t{1} << mBucketBits, nullptr);
    for (const List* list : {&mUnsent, &mAwaiting})
        for (CReliablePacket* element = list->first; element; element = element->mNext) {
            CReliablePacket*& bucket = mBuckets[BucketOf(element->mPacketId)];
            element->mNextWithId = bucket;
            bucket = element;
        }
}
