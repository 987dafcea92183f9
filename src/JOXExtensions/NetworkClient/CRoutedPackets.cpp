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

void CGameRoomPacketToRoute::VisitFields(FieldWalker& fields) {
    CGameRoomPacket::VisitFields(fields);
    fields.Field(mInner);
}

void CGameRoomPacketToRoute::PrintPacketContents() {
    CGameRoomPacket::PrintPacketContents();
    PrintPacketLine("CUSTOM PACKET TYPE  \t=%d", mInner.mPacketID);
}

void CClientRequestSendPacketToIP::VisitFields(FieldWalker& fields) {
    CClientPacket::VisitFields(fields);
    fields.Field(mSenderIP);
    fields.Field(mReceiverIP);
    fields.Field(mInner);
}

void CClientRequestSendPacketToIP::PrintPacketContents() {
    CClientPacket::PrintPacketContents();
    PrintPacketLine("Sender =%s", mSenderIP.GetString());
    PrintPacketLine("Receiver =%s", mReceiverIP.GetString());
    PrintPacketLine("Packet ID  =%d", mInner.mPacketID);
}
