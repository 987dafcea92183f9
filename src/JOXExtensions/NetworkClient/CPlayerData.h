#pragma once

#include <cstring>
#include <memory>

#include "net/transport/CContainer.h"
#include "net/transport/IPAddress.h"

// Per-player bookkeeping of the invitations: when the countdown last moved,
// and how many seconds it still has.
struct CCustomData {
    long long mTimeStamp = 0;  // milliseconds of the monotonic clock
    int mCountdown = 0;
};

// One known player; its address is its key. Texts are owned copies.
class CPlayerData : public CContainerData {
public:
    CPlayerData() = default;
    ~CPlayerData() override;

    void* GetKey() override { return &mAddress; }
    // Inactive, without custom data; what a removed player looks like.
    void Free() override;
    // Blank and active again, for reuse from a pool.
    void Load() override;

    void SetIP(const IPAddress& address) { mAddress = address; }
    const IPAddress& GetIP() const { return mAddress; }
    void SetPlayerName(const char* name);
    const char* GetPlayerName() const { return mPlayerName; }
    void SetSeatNo(const char* seat);
    const char* GetSeatNo() const { return mSeatNo; }
    void SetAvatarID(unsigned avatar) { mAvatarID = avatar; }
    unsigned GetAvatarID() const { return mAvatarID; }
    bool IsActive() const { return mActive; }
    void SetActive(bool active) { mActive = active; }
    // Created on first use.
    CCustomData* GetCustomData();
    void FreeCustomData() { mCustomData.reset(); }
    // Name, seat, avatar and address; the copy is inactive.
    void CopyPlayerData(const CPlayerData* other);

private:
    IPAddress mAddress;
    char* mPlayerName = nullptr;
    char* mSeatNo = nullptr;
    unsigned mAvatarID = 0;
    bool mActive = true;
    std::unique_ptr<CCustomData> mCustomData;
};

using CPlayerList = CContainer<CPlayerData, IPAddress>;

// Every player this client knows, this player's own record among them.
class CNetworkPlayerData {
public:
    // Servers name players; past this many a new address is refused, not stored.
    static constexpr int kMaxKnownPlayers = 4096;

    static CPlayerData* GetPlayerData(const IPAddress* address);
    // The player at `address`, appended when new; active unless its port is
    // 0. Name, seat and avatar are set when given. Null for a null address
    // or a new one beyond the limit.
    static CPlayerData* CreatePlayer(const IPAddress* address, const char* name, const char* seat, int avatar = 0,
                                     const char* unused = nullptr);
    static CPlayerList* GetAllPlayer();
    static CPlayerData* GetMyData() { return sMyData; }
    // Holds a reference, so the record is never handed out again while it is ours.
    static void SetMyPlayerData(CPlayerData* player);
    static bool IsMyProfile(const CPlayerData* player) { return player && player == sMyData; }
    static void ChangePlayerName(const IPAddress* address, const char* name);
    static CPlayerData* GetPlayerBySeatNo(const char* seat);
    static CPlayerData* GetPlayerByName(const char* name);
    static void RemovePlayer(const IPAddress* address);
    // Gives a listed player another address, found under it from then on.
    static void MovePlayer(CPlayerData* player, const IPAddress& address);
    static void SetDeletedGameRoomOwner(const CPlayerData* owner);
    static CPlayerData* GetDeletedGameRoomOwner();
    static void UpdateAllPlayerNames(const char* oldName, const char* newName);
    // Forgets every player and the own record.
    static void ResetForTesting();

private:
    static CPlayerData* sMyData;
};

// Same host, whatever the port: one device.
inline bool SameHost(const CPlayerData* a, const CPlayerData* b) {
    return a && b && a->GetIP().host == b->GetIP().host;
}

// Two texts, both present and equal.
inline bool SameText(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }
