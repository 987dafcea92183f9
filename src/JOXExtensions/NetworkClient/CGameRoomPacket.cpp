#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"

CGameRoomPacket::~CGameRoomPacket() {
    FreePacketString(&mGameRoomName);
    FreePacketString(&mPlayerName);
}

void CGameRoomPacket::VisitFields(FieldWalker& fields) {
    CPacket::VisitFields(fields);
    fields.Field(mGameRoomID);
    fields.Field(mGameRoomType);
    fields.Text(mGameRoomName, "packet->mGameRoomName");
    fields.Text(mPlayerName, "packet->mPlayerName");
    fields.Field(mPlayerIP);
    fields.Field(mReceiverIP);
}

void CGameRoomPacket::PrintPacketContents() {
    CPacket::PrintPacketContents();
    PrintPacketLine("Room id =%d", mGameRoomID);
    PrintPacketLine("Room Name=%s", Printable(mGameRoomName));
    PrintPacketLine("Room Type %s", mGameRoomType == 0 ? "PUBLIC" : "PRIVATE");
    PrintPacketLine("Player %s with ip = %s", Printable(mPlayerName), mPlayerIP.GetString());
    PrintPacketLine("Receiver Player ip = %s", mReceiverIP.GetString());
}

CRoomPlayerInfo::~CRoomPlayerInfo() {
    FreePacketString(&mPlayerName);
    FreePacketString(&mSeatNo);
}

void CRoomPlayerInfo::Set(const IPAddress& ip, const char* playerName, const char* seatNo) {
    mIP = ip;
    SetPacketString(&mPlayerName, playerName, "mPlayerName");
    SetPacketString(&mSeatNo, seatNo, "mSeatNo");
}

void CRoomPlayerInfo::VisitFields(FieldWalker& fields) {
    fields.Field(mIP);
    fields.Text(mPlayerName, "mPlayerName");
    fields.Text(mSeatNo, "mSeatNo");
}

void CServerGameRoomPlayerList::VisitFields(FieldWalker& fields) {
    CServerGameRoomPacket::VisitFields(fields);
    fields.Count(mPlayers, ECountWidth::Int32);
    fields.Field(mReplaceList);
    fields.Entries(mPlayers, "mPlayerList");
}

void CServerGameRoomPlayerList::PrintPacketContents() {
    CServerGameRoomPacket::PrintPacketContents();
    PrintPacketLine("TOTAL PLAYERS \t= %d ", mPlayers.GetCount());
    PrintPacketLine("==========================\t\tPLAYER LIST \t  ==========================");
    for (const CRoomPlayerInfo& player : mPlayers)
        PrintPacketLine("IP = %s  PLAYER NAME = %s  Seat No %s", player.mIP.GetString(), Printable(player.mPlayerName),
                        Printable(player.mSeatNo));
}

void CServerGameRoomCreated::VisitFields(FieldWalker& fields) {
    CServerGameRoomPlayerList::VisitFields(fields);
    fields.Field(mRoomStatus);
}

void CServerGameRoomCreated::PrintPacketContents() {
    CServerGameRoomPlayerList::PrintPacketContents();
    PrintRoomStatus(mRoomStatus);
}

void CServerGameRoomStatusChanged::VisitFields(FieldWalker& fields) {
    CServerGameRoomPacket::VisitFields(fields);
    fields.Field(mNewStatus);
}

void CServerGameRoomStatusChanged::PrintPacketContents() {
    CServerGameRoomPacket::PrintPacketContents();
    PrintRoomStatus(mNewStatus);
}

void CClientRequestNewRoom::VisitFields(FieldWalker& fields) {
    CClientRoomPacket::VisitFields(fields);
    fields.Field(mMaxPlayers);
    fields.Field(mMinPlayers);
    fields.Field(mMoveOwner);
}

void CClientRequestNewRoom::PrintPacketContents() {
    CClientRoomPacket::PrintPacketContents();
    PrintPacketLine("MAX PLAYERS \t=%d", mMaxPlayers);
    PrintPacketLine("MIN PLAYERS \t=%d", mMinPlayers);
    PrintPacketLine("MOVE OWNER :%d", mMoveOwner);
}

void CClientRequestChangeRoomStatus::VisitFields(FieldWalker& fields) {
    CClientRoomPacket::VisitFields(fields);
    fields.Field(mNewStatus);
}

void CClientRequestChangeRoomStatus::PrintPacketContents() {
    CClientRoomPacket::PrintPacketContents();
    PrintRoomStatus(mNewStatus);
}

void PrintRoomStatus(unsigned char status) { PrintPacketLine("NEW STATUS \t=%d", status); }
