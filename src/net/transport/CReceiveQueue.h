#pragma once

#include <memory>
#include <vector>

#include "net/transport/CReceivedPacket.h"

// The receiver's entries for the application, oldest first, with the local
// notices pushed in front. A ring over pooled entries: taking the oldest
// moves no other entry, and steady traffic does not allocate. No lock: the
// receiver's queue lock guards every call.
class CReceiveQueue {
public:
    CReceiveQueue() = default;

    CReceiveQueue(const CReceiveQueue&) = delete;
    CReceiveQueue& operator=(const CReceiveQueue&) = delete;

    // A blank entry to fill and push; null when memory is out.
    CReceivedPacket* Take();
    void PushBack(CReceivedPacket* entry);
    void PushFront(CReceivedPacket* entry);
    // The oldest entry, or null; PopFront returns it to the pool.
    CReceivedPacket* Front() const { return mCount > 0 ? mRing[mHead] : nullptr; }
    void PopFront();

    int GetSize() const { return mCount; }
    int GetPoolSize() const { return static_cast<int>(mPool.size()); }

private:
    // Room for one more listed entry.
    void MakeRoom();
    std::size_t Slot(std::size_t offset) const { return (mHead + offset) & (mRing.size() - 1); }

    std::vector<std::unique_ptr<CReceivedPacket>> mPool;
    std::vector<CReceivedPacket*> mFree;
    // A power of two in size; mCount entries from mHead on, wrapping.
    std::vector<CReceivedPacket*> mRing;
    std::size_t mHead = 0;
    int mCount = 0;
};
