#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"

#include "net/transport/CBitStream.h"

CGameRoomPacket::~CGameRoomPacket() {
    FreePacketString(&mGameRoomName);
    FreePacketString(&mPlayerName);
}

bool CGameRoomPacket::PackThis(CBitStream* stream) {
    return CPacket::PackThis(stream) && stream->Write(mGameRoomID) && stream->Write(mGameRoomType) &&
           stream->WriteString(mGameRoomName) && stream->WriteString(mPlayerName) && mPlayerIP.PackThis(stream) &&
           mReceiverIP.PackThis(stream);
}

bool CGameRoomPacket::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CPacket::UnpackThis(stream);
    stream->Read(&mGameRoomID);
    stream->Read(&mGameRoomType);
    ReadPacketString(stream, &mGameRoomName, "packet->mGameRoomName");
    ReadPacketString(stream, &mPlayerName, "packet->mPlayerName");
    mPlayerIP.UnpackThis(stream);
    mReceiverIP.UnpackThis(stream);
    return !stream->IsError();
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

bool CRoomPlayerInfo::PackThis(CBitStream* stream) const {
    return mIP.PackThis(stream) && stream->WriteString(mPlayerName) && stream->WriteString(mSeatNo);
}

void CRoomPlayerInfo::UnpackThis(CBitStream* stream) {
    mIP.UnpackThis(stream);
    ReadPacketString(stream, &mPlayerName, "mPlayerName");
    ReadPacketString(stream, &mSeatNo, "mSeatNo");
}

bool CServerGameRoomPlayerList::PackThis(CBitStream* stream) {
    return CServerGameRoomPacket::PackThis(stream) && stream->Write(mPlayers.GetCount()) &&
           stream->Write(mReplaceList) && mPlayers.Pack(stream);
}

bool CServerGameRoomPlayerList::UnpackThis(CBitStream* stream) {
    Free();
    if (!stream) return false;
    CServerGameRoomPacket::UnpackThis(stream);
    int count = 0;
    stream->Read(&count);
    stream->Read(&mReplaceList);
    mPlayers.Unpack(stream, count, "mPlayerList");
    return !stream->IsError();
}

void CServerGameRoomPlayerList::PrintPacketContents() {
    CServerGameRoomPacket::PrintPacketContents();
    PrintPacketLine("TOTAL PLAYERS \t= %d ", mPlayers.GetCount());
    PrintPacketLine("==========================\t\tPLAYER LIST \t  ==========================");
    for (const CRoomPlayerInfo& player : mPlayers)
        PrintPacketLine("IP = %s  PLAYER NAME = %s  Seat No %s", player.mIP.GetString(), Printable(player.mPlayerName),
                        Printable(player.mSeatNo));
}

bool CServerGameRoomCreated::PackThis(CBitStream* stream) {
    return CServerGameRoomPlayerList::PackThis(stream) && stream->Write(mRoomStatus);
}

bool CServerGameRoomCreated::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CServerGameRoomPlayerList::UnpackThis(stream);
    stream->Read(&mRoomStatus);
    return !stream->IsError();
}

void CServerGameRoomCreated::PrintPacketContents() {
    CServerGameRoomPlayerList::PrintPacketContents();
    PrintRoomStatus(mRoomStatus);
}

bool CServerGameRoomStatusChanged::PackThis(CBitStream* stream) {
    return CServerGameRoomPacket::PackThis(stream) && stream->Write(mNewStatus);
}

bool CServerGameRoomStatusChanged::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CServerGameRoomPacket::UnpackThis(stream);
    stream->Read(&mNewStatus);
    return !stream->IsError();
}

void CServerGameRoomStatusChanged::PrintPacketContents() {
    CServerGameRoomPacket::PrintPacketContents();
    PrintRoomStatus(mNewStatus);
}

bool CClientRequestNewRoom::PackThis(CBitStream* stream) {
    return CClientRoomPacket::PackThis(stream) && stream->Write(mMaxPlayers) && stream->Write(mMinPlayers) &&
           stream->Write(mMoveOwner);
}

bool CClientRequestNewRoom::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CClientRoomPacket::UnpackThis(stream);
    stream->Read(&mMaxPlayers);
    stream->Read(&mMinPlayers);
    stream->Read(&mMoveOwner);
    return !stream->IsError();
}

void CClientRequestNewRoom::PrintPacketContents() {
    CClientRoomPacket::PrintPacketContents();
    PrintPacketLine("MAX PLAYERS \t=%d", mMaxPlayers);
    PrintPacketLine("MIN PLAYERS \t=%d", mMinPlayers);
    PrintPacketLine("MOVE OWNER :%d", mMoveOwner);
}

bool CClientRequestChangeRoomStatus::PackThis(CBitStream* stream) {
    return CClientRoomPacket::PackThis(stream) && stream->Write(mNewStatus);
}

bool CClientRequestChangeRoomStatus::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    CClientRoomPacket::UnpackThis(stream);
    stream->Read(&mNewStatus);
    return !stream->IsError();
}

void CClientRequestChangeRoomStatus::PrintPacketContents() {
    CClientRoomPacket::PrintPacketContents();
    PrintRoomStatus(mNewStatus);
}

void PrintRoomStatus(unsigned char status) { PrintPacketLine("NEW STATUS \t=%d", status); }
