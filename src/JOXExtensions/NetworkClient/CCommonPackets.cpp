#include "JOXExtensions/NetworkClient/CCommonPackets.h"

#include "net/transport/CBitStream.h"

CChatPacket::~CChatPacket() {
    FreePacketString(&mChatRoomName);
    FreePacketString(&mPlayerName);
    FreePacketString(&mChatMsg);
}

bool CChatPacket::PackThis(CBitStream* stream) {
    return CPacket::PackThis(stream) && stream->WriteString(mChatRoomName) && stream->WriteString(mPlayerName) &&
           stream->WriteString(mChatMsg);
}

bool CChatPacket::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CPacket::UnpackThis(stream);
    ReadPacketString(stream, &mChatRoomName, "_packet.mChatRoomName");
    ReadPacketString(stream, &mPlayerName, "_packet.mPlayerName");
    ReadPacketString(stream, &mChatMsg, "_packet.mChatMsg");
    return !stream->IsError();
}

void CChatPacket::PrintPacketContents() {
    CPacket::PrintPacketContents();
    PrintPacketLine("ROOM NAME = %s", Printable(mChatRoomName));
    PrintPacketLine("%s:%s", Printable(mPlayerName), Printable(mChatMsg));
}

bool CTickerMessageTimePacket::PackThis(CBitStream* stream) {
    return CPacket::PackThis(stream) && stream->Write(mTickerType) && stream->Write(mTickerID) &&
           stream->Write(mNumTimeToDisplay) && stream->Write(mTickerLife) && stream->Write(mApp) &&
           mIP.PackThis(stream) && stream->WriteString(mTickerMessage);
}

bool CTickerMessageTimePacket::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CPacket::UnpackThis(stream);
    stream->Read(&mTickerType);
    stream->Read(&mTickerID);
    stream->Read(&mNumTimeToDisplay);
    stream->Read(&mTickerLife);
    stream->Read(&mApp);
    mIP.UnpackThis(stream);
    ReadPacketString(stream, &mTickerMessage, "_tickerMessage.mTickerMessage");
    return !stream->IsError();
}

void CTickerMessageTimePacket::PrintPacketContents() {
    CPacket::PrintPacketContents();
    PrintPacketLine("Type %d:Id %d NumTimeToDisplay:%d TickerLife :%d App:%u IP :%s -->%s", mTickerType, mTickerID,
                    mNumTimeToDisplay, mTickerLife, static_cast<unsigned>(mApp), mIP.GetString(),
                    Printable(mTickerMessage));
}

bool CGameStatusPacket::PackThis(CBitStream* stream) { return CPacket::PackThis(stream) && stream->Write(mGameStatus); }

bool CGameStatusPacket::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CPacket::UnpackThis(stream);
    stream->Read(&mGameStatus);
    return !stream->IsError();
}
