#pragma once

#include "JOXExtensions/NetworkClient/CPacket.h"
#include "JOXExtensions/NetworkClient/PacketFields.h"
#include "net/transport/IPAddress.h"

// One joinable room of the server's list.
struct CGameRoomInfo {
    CGameRoomInfo() = default;
    ~CGameRoomInfo();
    CGameRoomInfo(const CGameRoomInfo&) = delete;
    CGameRoomInfo& operator=(const CGameRoomInfo&) = delete;

    void SetNames(const char* roomName, const char* ownerName, const char* ownerSeatNo);
    void VisitFields(FieldWalker& fields);

    IPAddress mOwnerIP;
    unsigned short mRoomID = 0;
    unsigned char mRoomType = 0;
    char* mRoomName = nullptr;
    unsigned char mRoomStatus = 0;
    char* mOwnerName = nullptr;
    char* mOwnerSeatNo = nullptr;
    unsigned short mCapacity = 0;
    unsigned short mPlayerConnected = 0;
};

class CServerContainsGameRoomList : public CServerPacket {
public:
    CServerContainsGameRoomList() : CServerPacket(SERVER_RESPONSE_CONTAINS_GAME_ROOM_LIST) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void AllocateTotalGameRooms(int count) { mRooms.Allocate(count, "mGameRooms"); }
    void FreeData() { mRooms.Free(); }

    bool mReplaceList = true;
    CPacketList<CGameRoomInfo> mRooms;
};

struct CTopScore {
    CTopScore() = default;
    ~CTopScore();
    CTopScore(const CTopScore&) = delete;
    CTopScore& operator=(const CTopScore&) = delete;

    void Set(const char* flightNo, const char* seatNo, const char* playerName, int score);
    void VisitFields(FieldWalker& fields);

    char* mFlightNo = nullptr;
    char* mSeatNo = nullptr;
    char* mPlayerName = nullptr;
    int mScore = 0;
};

class CServerContainsGameHighScoreForTopN : public CServerPacket {
public:
    CServerContainsGameHighScoreForTopN() : CServerPacket(SERVER_RESPONSE_CONTAINS_GAME_HIGH_SCORE_FOR_TOP_N) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void AllocateMemory(int count) { mScores.Allocate(count, "mScores"); }
    void Free() { mScores.Free(); }

    CPacketList<CTopScore> mScores;
};

struct CChatLine {
    CChatLine() = default;
    ~CChatLine();
    CChatLine(const CChatLine&) = delete;
    CChatLine& operator=(const CChatLine&) = delete;

    void Set(const char* message, const char* playerName);
    void VisitFields(FieldWalker& fields);

    char* mMessage = nullptr;
    char* mPlayerName = nullptr;
};

class CServerResonseChatHistory : public CServerPacket {
public:
    CServerResonseChatHistory() : CServerPacket(SERVER_RESPONSE_CHAT_HISTORY) {}
    ~CServerResonseChatHistory() override { FreePacketString(&mChatRoomName); }

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void SetChatRoomName(const char* name) { SetPacketString(&mChatRoomName, name, "mChatRoomName"); }
    // The count goes on the wire in 16 bits.
    void AllocateMemory(short count) { mLines.Allocate(count, "mChatHistory"); }
    void Free() { mLines.Free(); }

    char* mChatRoomName = nullptr;
    CPacketList<CChatLine> mLines;
};

struct CPlayerProfileInfo {
    CPlayerProfileInfo() = default;
    ~CPlayerProfileInfo();
    CPlayerProfileInfo(const CPlayerProfileInfo&) = delete;
    CPlayerProfileInfo& operator=(const CPlayerProfileInfo&) = delete;

    void Set(const IPAddress& ip, const char* playerName, const char* seatNo, int avatarID, unsigned char status);
    void VisitFields(FieldWalker& fields);

    IPAddress mIP;
    char* mPlayerName = nullptr;
    char* mSeatNo = nullptr;
    int mAvatarID = 0;
    unsigned char mStatus = 0;
};

class CServerResponsePlayerProfile : public CServerPacket {
public:
    CServerResponsePlayerProfile() : CServerPacket(SERVER_RESPONSE_PLAYER_PROFILES) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void AllocateMemory(int count) { mProfiles.Allocate(count, "mProfiles"); }
    void Free() { mProfiles.Free(); }

    CPacketList<CPlayerProfileInfo> mProfiles;
};
