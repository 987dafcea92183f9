#include "net/transport/CReceivedPacket.h"

void CReceivedPacket::SetPayload(const unsigned char* data, unsigned int bytes) {
    mStream.Reset();
    if (bytes > 0) mStream.Write(bytes, data);
    mStream.SetMaxReadBytePosition(bytes);
    mStream.SetBytePosition(0);
}

void CReceivedPacket::TakePayload(CReceivedPacket& from) {
    if (mStream.GetByteBuffer().GetBufferSize() <= kMostTradedBytes && mStream.Swap(from.mStream)) {
        mStream.SetBytePosition(0);
        return;
    }
    SetPayload(from.mStream.GetByteBuffer().GetBuffer(), from.GetPayloadSize());
}
