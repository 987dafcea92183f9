#include "JOXExtensions/NetworkClient/CServerListPackets.h"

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

void CGameRoomInfo::VisitFields(FieldWalker& fields) {
    fields.Field(mOwnerIP);
    fields.Field(mRoomID);
    fields.Field(mRoomType);
    fields.Text(mRoomName, "mRoomName");
    fields.Field(mRoomStatus);
    fields.Text(mOwnerName, "mOwnerName");
    fields.Text(mOwnerSeatNo, "mOwnerSeatNo");
    fields.Field(mCapacity);
    fields.Field(mPlayerConnected);
}

void CServerContainsGameRoomList::VisitFields(FieldWalker& fields) {
    CServerPacket::VisitFields(fields);
    fields.Count(mRooms, ECountWidth::Int32);
    fields.Field(mReplaceList);
    fields.Entries(mRooms, "mGameRooms");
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

void CTopScore::VisitFields(FieldWalker& fields) {
    fields.Text(mFlightNo, "mFlightNo");
    fields.Text(mSeatNo, "mSeatNo");
    fields.Text(mPlayerName, "mPlayerName");
    fields.Field(mScore);
}

void CServerContainsGameHighScoreForTopN::VisitFields(FieldWalker& fields) {
    CServerPacket::VisitFields(fields);
    fields.List(mScores, ECountWidth::Int32, "mScores");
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

void CChatLine::VisitFields(FieldWalker& fields) {
    fields.Text(mMessage, "mMessage");
    fields.Text(mPlayerName, "mPlayerName");
}

void CServerResonseChatHistory::VisitFields(FieldWalker& fields) {
    CServerPacket::VisitFields(fields);
    fields.Text(mChatRoomName, "mChatRoomName");
    fields.List(mLines, ECountWidth::Int16, "mChatHistory");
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

void CPlayerProfileInfo::VisitFields(FieldWalker& fields) {
    fields.Field(mIP);
    fields.Text(mPlayerName, "mPlayerName");
    fields.Text(mSeatNo, "mSeatNo");
    fields.Field(mAvatarID);
    fields.Field(mStatus);
}

void CServerResponsePlayerProfile::VisitFields(FieldWalker& fields) {
    CServerPacket::VisitFields(fields);
    fields.List(mProfiles, ECountWidth::Int32, "mProfiles");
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
