#include "net/transport/CReceiveQueue.h"

#include <new>

namespace {
constexpr std::size_t kFirstRingSize = 64;
}

CReceivedPacket* CReceiveQueue::Take() {
    if (mFree.empty()) {
        CReceivedPacket* entry = new (std::nothrow) CReceivedPacket();
        if (!entry) return nullptr;
        mPool.emplace_back(entry);
        mFree.reserve(mPool.size());
        entry->Load();
        return entry;
    }
    CReceivedPacket* entry = mFree.back();
    mFree.pop_back();
    entry->Load();
    return entry;
}

void CReceiveQueue::MakeRoom() {
    if (static_cast<std::size_t>(mCount) < mRing.size()) return;
    // Unwrapped into a ring twice the size.
    std::vector<CReceivedPacket*> grown(mRing.empty() ? kFirstRingSize : 2 * mRing.size(), nullptr);
    for (int i = 0; i < mCount; ++i) grown[static_cast<std::size_t>(i)] = mRing[Slot(static_cast<std::size_t>(i))];
    mRing.swap(grown);
    mHead = 0;
}

void CReceiveQueue::PushBack(CReceivedPacket* entry) {
    MakeRoom();
    mRing[Slot(static_cast<std::size_t>(mCount))] = entry;
    ++mCount;
}

void CReceiveQueue::PushFront(CReceivedPacket* entry) {
    MakeRoom();
    mHead = Slot(mRing.size() - 1);
    mRing[mHead] = entry;
    ++mCount;
}

void CReceiveQueue::PopFront() {
    if (mCount == 0) return;
    CReceivedPacket* entry = mRing[mHead];
    mRing[mHead] = nullptr;
    mHead = Slot(1);
    --mCount;
    entry->Free();
    mFree.push_back(entry);
}
