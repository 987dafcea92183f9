#include "JOXExtensions/NetworkClient/CCommonPackets.h"

CChatPacket::~CChatPacket() {
    FreePacketString(&mChatRoomName);
    FreePacketString(&mPlayerName);
    FreePacketString(&mChatMsg);
}

void CChatPacket::VisitFields(FieldWalker& fields) {
    CPacket::VisitFields(fields);
    fields.Text(mChatRoomName, "_packet.mChatRoomName");
    fields.Text(mPlayerName, "_packet.mPlayerName");
    fields.Text(mChatMsg, "_packet.mChatMsg");
}

void CChatPacket::PrintPacketContents() {
    CPacket::PrintPacketContents();
    PrintPacketLine("ROOM NAME = %s", Printable(mChatRoomName));
    PrintPacketLine("%s:%s", Printable(mPlayerName), Printable(mChatMsg));
}

void CTickerMessageTimePacket::VisitFields(FieldWalker& fields) {
    CPacket::VisitFields(fields);
    fields.Field(mTickerType);
    fields.Field(mTickerID);
    fields.Field(mNumTimeToDisplay);
    fields.Field(mTickerLife);
    fields.Field(mApp);
    fields.Field(mIP);
    fields.Text(mTickerMessage, "_tickerMessage.mTickerMessage");
}

void CTickerMessageTimePacket::PrintPacketContents() {
    CPacket::PrintPacketContents();
    PrintPacketLine("Type %d:Id %d NumTimeToDisplay:%d TickerLife :%d App:%u IP :%s -->%s", mTickerType, mTickerID,
                    mNumTimeToDisplay, mTickerLife, static_cast<unsigned>(mApp), mIP.GetString(),
                    Printable(mTickerMessage));
}

void CGameStatusPacket::VisitFields(FieldWalker& fields) {
    CPacket::VisitFields(fields);
    fields.Field(mGameStatus);
}
