#pragma once

#include "JOXExtensions/NetworkClient/CPlayerData.h"
#include "JOXExtensions/NetworkClient/IGameRoomData.h"

class CGameRoomPacket;
class CServerGameRoomPlayerList;
struct CGameRoomInfo;

// A game room as this client knows it; its id is its key, 0 meaning no room.
// The owner and the listed players are registry records.
class CGameRoomData : public IGameRoomData {
public:
    // A room lists no more players than this, whatever the server sends.
    static constexpr int kMaxListedPlayers = 256;

    CGameRoomData() = default;
    ~CGameRoomData() override;

    void* GetKey() override { return &mRoomID; }
    void Free() override;

    unsigned short GetID() const override { return mRoomID; }
    void SetID(unsigned short id) { mRoomID = id; }
    const char* GetName() const { return mName; }
    void SetName(const char* name);
    CPlayerData* GetOwner() const { return mOwner; }
    // The room holds a reference on its owner, so that the registry cannot
    // hand the record to another player while the room names it.
    void SetOwner(CPlayerData* owner);
    unsigned char GetStatus() const { return mRoomStatus; }
    void SetStatus(unsigned char status) { mRoomStatus = status; }
    unsigned char GetType() const { return mRoomType; }
    int GetCapacity() const { return mCapacity; }
    int GetNumPlayerConnected() const override { return mPlayersConnected; }
    CPlayerList* GetPlayerList() { return &mPlayers; }
    int GetMyIndex() const { return mMyIndex; }
    bool IsOwner() const { return mMyIndex == 0; }
    // Whether a player of that host is listed.
    bool HasHost(const CPlayerData* player) const;
    CPlayerData* GetLastPlayerLeft() { return &mLastPlayerLeft; }
    CPlayerData* GetLastWaitingPlayer() { return &mLastWaitingPlayer; }
    void SetLastPlayerLeft(const CPlayerData* player) { mLastPlayerLeft.CopyPlayerData(player); }
    void SetLastWaitingPlayer(const CPlayerData* player) { mLastWaitingPlayer.CopyPlayerData(player); }

    void CopyGameRoomInfoToPacket(CGameRoomPacket* packet) override;
    void CopyMyNameAndIPToPacket(CGameRoomPacket* packet) override;
    // Name and id; the capacity is the configured one.
    void CopyGameRoomInfoFromPacket(const CGameRoomPacket* packet);
    // A room of the server's list; the owner found or made in the registry.
    void CopyGameRoomInfoFromList(const CGameRoomInfo& info);
    void CopyPlayerList(const CServerGameRoomPlayerList* packet);
    // Everything of `other`, sharing its registry records.
    void CopyRoom(CGameRoomData& other);
    // Asks the my-game-room model to leave.
    void LeaveRoom();

private:
    char* mName = nullptr;
    unsigned char mRoomStatus = 0;
    unsigned short mRoomID = 0;
    unsigned char mRoomType = 0;
    CPlayerData* mOwner = nullptr;
    CPlayerList mPlayers;
    CPlayerData mLastPlayerLeft;
    CPlayerData mLastWaitingPlayer;
    int mCapacity = 0;
    int mPlayersConnected = 0;
    int mMyIndex = -1;
};

// This player's name and address into a room packet's player fields.
void CopyMyNameAndIP(CGameRoomPacket* packet);
