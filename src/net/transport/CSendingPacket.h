#pragma once

#include "net/transport/CBitStream.h"
#include "net/transport/CContainerData.h"
#include "net/transport/EPacketType.h"
#include "net/transport/IPAddress.h"

// One queued record: destination, header type and the whole record (header
// and payload) ready to be copied into a datagram. Keyed by its packet id.
class CSendingPacket : public CContainerData {
public:
    // Room for a header and a short payload; longer records grow it.
    static constexpr unsigned kInitialRecordBytes = 64;

    CSendingPacket() : mStream(kInitialRecordBytes) {}

    void* GetKey() override { return &mPacketId; }
    void Load() override { mStream.Reset(); }

    IPAddress mAddress;
    EPacketType mType = PACKET_TYPE_UNKNOWN;
    CBitStream mStream;
    unsigned int mPacketId = 0;
};

// Every queue element is one; sent-once elements leave the resend fields
// unused.
class CReliablePacket : public CSendingPacket {
public:
    CReliablePacket() = default;

    bool IsReliable() const { return mType == PACKET_TYPE_RELIABLE || mType == PACKET_TYPE_PING_REGISTER; }

    unsigned int mResendDelay = 0;
    unsigned int mLastSent = 0;  // 0: never sent
    short mSendsLeft = 0;
    bool mNotifyOnAck = false;

    // Kept by the queue that holds the element (CSendQueue): its place in
    // the queue's order, its neighbours in the list it is on (the free list
    // too), the next element of its id's bucket, and which list it is on.
    long long mOrder = 0;
    CReliablePacket* mPrev = nullptr;
    CReliablePacket* mNext = nullptr;
    CReliablePacket* mNextWithId = nullptr;
    bool mAwaitingAck = false;
};
