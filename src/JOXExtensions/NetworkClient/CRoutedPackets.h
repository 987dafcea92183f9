#pragma once

#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"
#include "JOXExtensions/NetworkClient/CPacket.h"
#include "net/transport/IPAddress.h"

// The part both routed packets add after their own fields: the inner
// packet's id, its length in bytes, then the inner packet itself. Packing
// needs the inner packet (not owned); unpacking reads the id and the length
// and leaves the stream at the start of the inner packet for the receiver
// to decode.
class CInnerPacket {
public:
    void SetPacket(CPacket* packet) { mPacket = packet; }
    CPacket* GetPacket() const { return mPacket; }

    bool PackThis(CBitStream* stream);
    // A length the rest of the payload cannot hold sets the error flag.
    void UnpackThis(CBitStream* stream);

    int mPacketID = 0;
    int mLength = 0;

private:
    CPacket* mPacket = nullptr;
};

// A packet for the players of a room, routed by the server.
class CGameRoomPacketToRoute : public CGameRoomPacket {
public:
    CGameRoomPacketToRoute() : CGameRoomPacket(CLIENT_REQUEST_ROUTE_PACKET) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    CInnerPacket mInner;
};

// A packet for one player, routed by the server.
class CClientRequestSendPacketToIP : public CClientPacket {
public:
    CClientRequestSendPacketToIP() : CClientPacket(CLIENT_REQUEST_SEND_PACKET_TO_IP) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    IPAddress mSenderIP;
    IPAddress mReceiverIP;
    CInnerPacket mInner;
};
