#include "JOXExtensions/NetworkClient/CServerListPackets.h"

#include "net/transport/CBitStream.h"

CGameRoomInfo::~CGameRoomInfo() {
    FreePacketString(&mRoomName);
    FreePacketString(&mOwnerName);
    FreePacketString(&mOwnerSeatNo);
}

void CGameRoomInfo::SetNames(const char* roomName, const char* ownerName, const char* ownerSeatNo) {
    SetPacketString(&mRoomName, roomName, "mRoomName");
    SetPacketString(&mOwnerName, ownerName, "mOwnerName");
    SetPacketString(&mOwnerSeatNo, ownerSeatNo, "mOwnerSeatNo");
}

bool CGameRoomInfo::PackThis(CBitStream* stream) const {
    return mOwnerIP.PackThis(stream) && stream->Write(mRoomID) && stream->Write(mRoomType) &&
           stream->WriteString(mRoomName) && stream->Write(mRoomStatus) && stream->WriteString(mOwnerName) &&
           stream->WriteString(mOwnerSeatNo) && stream->Write(mCapacity) && stream->Write(mPlayerConnected);
}

void CGameRoomInfo::UnpackThis(CBitStream* stream) {
    mOwnerIP.UnpackThis(stream);
    stream->Read(&mRoomID);
    stream->Read(&mRoomType);
    ReadPacketString(stream, &mRoomName, "mRoomName");
    stream->Read(&mRoomStatus);
    ReadPacketString(stream, &mOwnerName, "mOwnerName");
    ReadPacketString(stream, &mOwnerSeatNo, "mOwnerSeatNo");
    stream->Read(&mCapacity);
    stream->Read(&mPlayerConnected);
}

bool CServerContainsGameRoomList::PackThis(CBitStream* stream) {
    return CServerPacket::PackThis(stream) && stream->Write(mRooms.GetCount()) && stream->Write(mReplaceList) &&
           mRooms.Pack(stream);
}

bool CServerContainsGameRoomList::UnpackThis(CBitStream* stream) {
    FreeData();
    if (!stream) return false;
    CServerPacket::UnpackThis(stream);
    int count = 0;
    stream->Read(&count);
    stream->Read(&mReplaceList);
    mRooms.Unpack(stream, count, "mGameRooms");
    return !stream->IsError();
}

void CServerContainsGameRoomList::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    PrintPacketLine("TOTAL ROOMS \t=%d", mRooms.GetCount());
    for (int i = 0; i < mRooms.GetCount(); ++i) {
        const CGameRoomInfo& room = mRooms[i];
        PrintPacketLine("------------- Room %d --------------", i);
        PrintPacketLine("ROOM ID %u:", static_cast<unsigned>(room.mRoomID));
        PrintPacketLine("\t ROOM NAME = %s", Printable(room.mRoomName));
        PrintPacketLine("\t ROOM OWNER NAME = %s", Printable(room.mOwnerName));
        PrintPacketLine("\t ROOM OWNER SEAT NUMBER= %s", Printable(room.mOwnerSeatNo));
        PrintPacketLine("\t OWNER HOST = %s", room.mOwnerIP.GetString());
        PrintPacketLine("\t ROOM STATUS = %u", static_cast<unsigned>(room.mRoomStatus));
        PrintPacketLine("\t ROOM POPULATION = %u/%u", static_cast<unsigned>(room.mPlayerConnected),
                        static_cast<unsigned>(room.mCapacity));
        PrintPacketLine("------------------------------------");
    }
}

CTopScore::~CTopScore() {
    FreePacketString(&mFlightNo);
    FreePacketString(&mSeatNo);
    FreePacketString(&mPlayerName);
}

void CTopScore::Set(const char* flightNo, const char* seatNo, const char* playerName, int score) {
    SetPacketString(&mFlightNo, flightNo, "mFlightNo");
    SetPacketString(&mSeatNo, seatNo, "mSeatNo");
    SetPacketString(&mPlayerName, playerName, "mPlayerName");
    mScore = score;
}

bool CTopScore::PackThis(CBitStream* stream) const {
    return stream->WriteString(mFlightNo) && stream->WriteString(mSeatNo) && stream->WriteString(mPlayerName) &&
           stream->Write(mScore);
}

void CTopScore::UnpackThis(CBitStream* stream) {
    ReadPacketString(stream, &mFlightNo, "mFlightNo");
    ReadPacketString(stream, &mSeatNo, "mSeatNo");
    ReadPacketString(stream, &mPlayerName, "mPlayerName");
    stream->Read(&mScore);
}

bool CServerContainsGameHighScoreForTopN::PackThis(CBitStream* stream) {
    return CServerPacket::PackThis(stream) && stream->Write(mScores.GetCount()) && mScores.Pack(stream);
}

bool CServerContainsGameHighScoreForTopN::UnpackThis(CBitStream* stream) {
    Free();
    if (!stream) return false;
    CServerPacket::UnpackThis(stream);
    int count = 0;
    stream->Read(&count);
    mScores.Unpack(stream, count, "mScores");
    return !stream->IsError();
}

void CServerContainsGameHighScoreForTopN::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    PrintPacketLine("TOTAL SCORES \t=%d", mScores.GetCount());
    for (int i = 0; i < mScores.GetCount(); ++i)
        PrintPacketLine("%d\t FLIGHTNO %s PLAYER NAME = %s Seat No :%s SCORE = %d", i, Printable(mScores[i].mFlightNo),
                        Printable(mScores[i].mPlayerName), Printable(mScores[i].mSeatNo), mScores[i].mScore);
}

CChatLine::~CChatLine() {
    FreePacketString(&mMessage);
    FreePacketString(&mPlayerName);
}

void CChatLine::Set(const char* message, const char* playerName) {
    SetPacketString(&mMessage, message, "mMessage");
    SetPacketString(&mPlayerName, playerName, "mPlayerName");
}

bool CChatLine::PackThis(CBitStream* stream) const {
    return stream->WriteString(mMessage) && stream->WriteString(mPlayerName);
}

void CChatLine::UnpackThis(CBitStream* stream) {
    ReadPacketString(stream, &mMessage, "mMessage");
    ReadPacketString(stream, &mPlayerName, "mPlayerName");
}

bool CServerResonseChatHistory::PackThis(CBitStream* stream) {
    return CServerPacket::PackThis(stream) && stream->WriteString(mChatRoomName) &&
           stream->Write(static_cast<short>(mLines.GetCount())) && mLines.Pack(stream);
}

bool CServerResonseChatHistory::UnpackThis(CBitStream* stream) {
    Free();
    if (!stream) return false;
    CServerPacket::UnpackThis(stream);
    ReadPacketString(stream, &mChatRoomName, "mChatRoomName");
    short count = 0;
    stream->Read(&count);
    mLines.Unpack(stream, count, "mChatHistory");
    return !stream->IsError();
}

void CServerResonseChatHistory::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    PrintPacketLine("ROOM NAME = %s", Printable(mChatRoomName));
    for (const CChatLine& line : mLines)
        PrintPacketLine("%s say's: %s ", Printable(line.mPlayerName), Printable(line.mMessage));
}

CPlayerProfileInfo::~CPlayerProfileInfo() {
    FreePacketString(&mPlayerName);
    FreePacketString(&mSeatNo);
}

void CPlayerProfileInfo::Set(const IPAddress& ip, const char* playerName, const char* seatNo, int avatarID,
                             unsigned char status) {
    mIP = ip;
    SetPacketString(&mPlayerName, playerName, "mPlayerName");
    SetPacketString(&mSeatNo, seatNo, "mSeatNo");
    mAvatarID = avatarID;
    mStatus = status;
}

bool CPlayerProfileInfo::PackThis(CBitStream* stream) const {
    return mIP.PackThis(stream) && stream->WriteString(mPlayerName) && stream->WriteString(mSeatNo) &&
           stream->Write(mAvatarID) && stream->Write(mStatus);
}

void CPlayerProfileInfo::UnpackThis(CBitStream* stream) {
    mIP.UnpackThis(stream);
    ReadPacketString(stream, &mPlayerName, "mPlayerName");
    ReadPacketString(stream, &mSeatNo, "mSeatNo");
    stream->Read(&mAvatarID);
    stream->Read(&mStatus);
}

bool CServerResponsePlayerProfile::PackThis(CBitStream* stream) {
    return CServerPacket::PackThis(stream) && stream->Write(mProfiles.GetCount()) && mProfiles.Pack(stream);
}

bool CServerResponsePlayerProfile::UnpackThis(CBitStream* stream) {
    Free();
    if (!stream) return false;
    CServerPacket::UnpackThis(stream);
    int count = 0;
    stream->Read(&count);
    mProfiles.Unpack(stream, count, "mProfiles");
    return !stream->IsError();
}

void CServerResponsePlayerProfile::PrintPacketContents() {
    CServerPacket::PrintPacketContents();
    PrintPacketLine("TOTAL PLAYERS \t=%d", mProfiles.GetCount());
    for (int i = 0; i < mProfiles.GetCount(); ++i) {
        const CPlayerProfileInfo& player = mProfiles[i];
        PrintPacketLine("%d)\t IP = %s  PLAYER NAME = %s SeatNo :%s AV_ID :%d status %d", i, player.mIP.GetString(),
                        Printable(player.mPlayerName), Printable(player.mSeatNo), player.mAvatarID, player.mStatus);
    }
}
