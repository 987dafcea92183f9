#pragma once

#include "net/transport/CBitStream.h"
#include "net/transport/CContainerData.h"
#include "net/transport/EPacketType.h"
#include "net/transport/IPAddress.h"

// A record for the application, or a local notice: its type, the peer, the
// packet id and the payload alone, read from position 0.
class CReceivedPacket : public CContainerData {
public:
    // Room for a short payload; longer ones grow it.
    static constexpr unsigned kInitialPayloadBytes = 64;

    CReceivedPacket() : mStream(kInitialPayloadBytes) {}

    void Load() override { mStream.Reset(); }

    // The stream holds `bytes` at `data` and nothing more, position 0.
    void SetPayload(const unsigned char* data, unsigned int bytes);
    // The same with `from`'s payload, trading storage with it where both
    // own theirs rather than copying; `from` is left to be reloaded. Storage
    // grown past kMostTradedBytes stays here (and the payload is copied), so
    // that a pool of entries never keeps more than received payloads need.
    void TakePayload(CReceivedPacket& from);
    static constexpr unsigned kMostTradedBytes = 8192;
    unsigned int GetPayloadSize() const { return mStream.GetMaxReadBytePosition(); }

    EPacketType mType = PACKET_TYPE_UNKNOWN;
    IPAddress mAddress;
    unsigned int mPacketId = 0;
    CBitStream mStream;
};
