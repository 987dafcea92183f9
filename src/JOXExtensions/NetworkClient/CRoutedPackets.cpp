#include "JOXExtensions/NetworkClient/CRoutedPackets.h"

#include "engine/core/Log.h"
#include "net/transport/CBitStream.h"

// The length goes before the packet, so the packet is packed once aside to
// measure it. Measuring aside rather than rewinding the stream keeps
// whatever the stream held before this packet.
bool CInnerPacket::PackThis(CBitStream* stream) {
    if (!mPacket) {
        engine::logPrint(engine::LogPriority::Warn, "CPacket", "routed packet without a packet inside");
        return false;
    }
    CBitStream measure;
    if (!mPacket->PackThis(&measure)) return false;
    mPacketID = mPacket->mPacketID;
    mLength = static_cast<int>(measure.GetBytePosition());
    return stream->Write(mPacketID) && stream->Write(mLength) && mPacket->PackThis(stream);
}

void CInnerPacket::UnpackThis(CBitStream* stream) {
    stream->Read(&mPacketID);
    stream->Read(&mLength);
    if (stream->IsError()) return;
    if (mLength < 0 || static_cast<unsigned long long>(mLength) * 8 > stream->GetReadBitsLeft()) {
        engine::logPrint(engine::LogPriority::Warn, "CPacket", "inner length %d refused: %u bits left", mLength,
                         stream->GetReadBitsLeft());
        stream->SetError();
    }
}

bool CGameRoomPacketToRoute::PackThis(CBitStream* stream) {
    return CGameRoomPacket::PackThis(stream) && mInner.PackThis(stream);
}

bool CGameRoomPacketToRoute::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CGameRoomPacket::UnpackThis(stream);
    mInner.UnpackThis(stream);
    return !stream->IsError();
}

void CGameRoomPacketToRoute::PrintPacketContents() {
    CGameRoomPacket::PrintPacketContents();
    PrintPacketLine("CUSTOM PACKET TYPE  \t=%d", mInner.mPacketID);
}

bool CClientRequestSendPacketToIP::PackThis(CBitStream* stream) {
    return CClientPacket::PackThis(stream) && mSenderIP.PackThis(stream) && mReceiverIP.PackThis(stream) &&
           mInner.PackThis(stream);
}

bool CClientRequestSendPacketToIP::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CClientPacket::UnpackThis(stream);
    mSenderIP.UnpackThis(stream);
    mReceiverIP.UnpackThis(stream);
    mInner.UnpackThis(stream);
    return !stream->IsError();
}

void CClientRequestSendPacketToIP::PrintPacketContents() {
    CClientPacket::PrintPacketContents();
    PrintPacketLine("Sender =%s", mSenderIP.GetString());
    PrintPacketLine("Receiver =%s", mReceiverIP.GetString());
    PrintPacketLine("Packet ID  =%d", mInner.mPacketID);
}
