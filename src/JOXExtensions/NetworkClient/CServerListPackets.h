#pragma once

#include "JOXExtensions/NetworkClient/CPacket.h"
#include "JOXExtensions/NetworkClient/PacketFields.h"
#include "net/transport/IPAddress.h"

// One joinable room of the server's list.
struct CGameRoomInfo {
    static constexpr unsigned kMinBits = 48 + 16 + 8 + 32 + 8 + 32 + 32 + 16 + 16;

    CGameRoomInfo() = default;
    ~CGameRoomInfo();
    CGameRoomInfo(const CGameRoomInfo&) = delete;
    CGameRoomInfo& operator=(const CGameRoomInfo&) = delete;

    void SetNames(const char* roomName, const char* ownerName, const char* ownerSeatNo);
    bool PackThis(CBitStream* stream) const;
    void UnpackThis(CBitStream* stream);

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

    bool PackThis(CBitStream* stream) override;
    bool UnpackThis(CBitStream* stream) override;
    void PrintPacketContents() override;

    void AllocateTotalGameRooms(int count) { mRooms.Allocate(count, "mGameRooms"); }
    void FreeData() { mRooms.Free(); }

    bool mReplaceList = true;
    CPacketList<CGameRoomInfo> mRooms;
};

struct CTopScore {
    static constexpr unsigned kMinBits = 3 * 32 + 32;

    CTopScore() = default;
    ~CTopScore();
    CTopScore(const CTopScore&) = delete;
    CTopScore& operator=(const CTopScore&) = delete;

    void Set(const char* flightNo, const char* seatNo, const char* playerName, int score);
    bool PackThis(CBitStream* stream) const;
    void UnpackThis(CBitStream* stream);

    char* mFlightNo = nullptr;
    char* mSeatNo = nullptr;
    char* mPlayerName = nullptr;
    int mScore = 0;
};

class CServerContainsGameHighScoreForTopN : public CServerPacket {
public:
    CServerContainsGameHighScoreForTopN() : CServerPacket(SERVER_RESPONSE_CONTAINS_GAME_HIGH_SCORE_FOR_TOP_N) {}

    bool PackThis(CBitStream* stream) override;
    bool UnpackThis(CBitStream* stream) override;
    void PrintPacketContents() override;

    void AllocateMemory(int count) { mScores.Allocate(count, "mScores"); }
    void Free() { mScores.Free(); }

    CPacketList<CTopScore> mScores;
};

struct CChatLine {
    static constexpr unsigned kMinBits = 2 * 32;

    CChatLine() = default;
    ~CChatLine();
    CChatLine(const CChatLine&) = delete;
    CChatLine& operator=(const CChatLine&) = delete;

    void Set(const char* message, const char* playerName);
    bool PackThis(CBitStream* stream) const;
    void UnpackThis(CBitStream* stream);

    char* mMessage = nullptr;
    char* mPlayerName = nullptr;
};

class CServerResonseChatHistory : public CServerPacket {
public:
    CServerResonseChatHistory() : CServerPacket(SERVER_RESPONSE_CHAT_HISTORY) {}
    ~CServerResonseChatHistory() override { FreePacketString(&mChatRoomName); }

    bool PackThis(CBitStream* stream) override;
    bool UnpackThis(CBitStream* stream) override;
    void PrintPacketContents() override;

    void SetChatRoomName(const char* name) { SetPacketString(&mChatRoomName, name, "mChatRoomName"); }
    // The count goes on the wire in 16 bits.
    void AllocateMemory(short count) { mLines.Allocate(count, "mChatHistory"); }
    void Free() { mLines.Free(); }

    char* mChatRoomName = nullptr;
    CPacketList<CChatLine> mLines;
};

struct CPlayerProfileInfo {
    static constexpr unsigned kMinBits = 48 + 2 * 32 + 32 + 8;

    CPlayerProfileInfo() = default;
    ~CPlayerProfileInfo();
    CPlayerProfileInfo(const CPlayerProfileInfo&) = delete;
    CPlayerProfileInfo& operator=(const CPlayerProfileInfo&) = delete;

    void Set(const IPAddress& ip, const char* playerName, const char* seatNo, int avatarID, unsigned char status);
    bool PackThis(CBitStream* stream) const;
    void UnpackThis(CBitStream* stream);

    IPAddress mIP;
    char* mPlayerName = nullptr;
    char* mSeatNo = nullptr;
    int mAvatarID = 0;
    unsigned char mStatus = 0;
};

class CServerResponsePlayerProfile : public CServerPacket {
public:
    CServerResponsePlayerProfile() : CServerPacket(SERVER_RESPONSE_PLAYER_PROFILES) {}

    bool PackThis(CBitStream* stream) override;
    bool UnpackThis(CBitStream* stream) override;
    void PrintPacketContents() override;

    void AllocateMemory(int count) { mProfiles.Allocate(count, "mProfiles"); }
    void Free() { mProfiles.Free(); }

    CPacketList<CPlayerProfileInfo> mProfiles;
};
