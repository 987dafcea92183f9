#pragma once

#include <deque>
#include <string>

#include "JOXExtensions/NetworkClient/CAppManager.h"
#include "JOXExtensions/NetworkClient/CGameRoomData.h"
#include "JOXExtensions/NetworkClient/CLoader.h"
#include "JOXExtensions/NetworkClient/CModel.h"

class CServerGameRoomCreated;
class CServerGameRoomJoinRequestAccepted;
class CServerGameRoomPlayerLeft;
class CServerGameRoomStatusChanged;

// The loader's model of that type as T, or null (no loader, not loaded).
template <typename T>
T* FindClientModel(int type) {
    CLoader* loader = CAppManager::sharedAppManager()->GetLoader();
    return loader ? dynamic_cast<T*>(loader->FindModel(type)) : nullptr;
}

// The room this player is in, kept from the server's room answers. Join
// requests for it are accepted as they come.
class CMyGameRoomModel : public CModel {
public:
    enum { E_CMD_LEAVE = 4, E_CMD_ACCEPT_WAITING = 5, E_CMD_REJECT_WAITING = 6 };

    CMyGameRoomModel() { SetType(E_MODEL_MY_GAMEROOM); }
    ~CMyGameRoomModel() override;

    // Leave, or accept or refuse the waiting player.
    int VProcessCommand(int command) override;
    // E_CMD_LEAVE with an index: take that player out of the room.
    int VProcessCommand(int command, int index) override;
    void VHandlePacket(CPacket* packet) override;

    CGameRoomData* GetMyGameRoom() { return &mRoom; }
    CPlayerData* GetWaitingPlayer() const { return mWaiting; }
    int GetLastLeftIndex() const { return mLastLeftIndex; }
    // Tells the invite model, then the views.
    void UpdateData();

private:
    bool IsMine(const CGameRoomPacket* packet) const;
    void BecomeMyRoom();
    bool AnswerWaiting(bool accept);

    // One a packet id that VHandlePacket hands on.
    void OnRoomCreated(CServerGameRoomCreated& created);
    void OnJoinAccepted(CServerGameRoomJoinRequestAccepted& accepted);
    void OnJoinRequest(CGameRoomPacket& request);
    void OnJoinRequestCancelled(const CGameRoomPacket& cancel);
    void OnPlayerLeft(CServerGameRoomPlayerLeft& left);
    void OnRoomDeleted(const CGameRoomPacket& deleted);
    void OnRoomStatusChanged(const CServerGameRoomStatusChanged& changed);
    void OnPlayerNameChanged();

    CGameRoomData mRoom;
    CPlayerData* mWaiting = nullptr;
    int mLastLeftIndex = -1;
};

// The rooms the server announces, and those of them this player may join.
class CJoinGameRoomModel : public CModel {
public:
    static constexpr int kRoomService = 2;
    // Rooms kept at most, however many the server announces.
    static constexpr int kMaxRooms = 1024;
    enum { E_CMD_JOIN_FROM_LAUNCH = 3, E_CMD_FORGET_REQUEST = 4, E_CMD_CANCEL_JOIN = 8, E_CMD_JOIN = 11 };

    CJoinGameRoomModel() { SetType(E_MODEL_JOIN_GAMEROOM); }
    ~CJoinGameRoomModel() override;

    void VAttach(IObserver* observer) override;
    void VDettach(IObserver* observer) override;
    int VProcessCommand(int command) override;
    int VProcessCommand(int command, int index) override;
    void VHandlePacket(CPacket* packet) override;

    CContainer<CGameRoomData, unsigned short>* GetGameRoomList() { return &mJoinable; }
    CContainer<CGameRoomData, unsigned short>* GetAllGameRooms() { return &mAllRooms; }
    unsigned short GetRequestedRoomID() const { return mRequestedRoomID; }
    // The room asked to join, the manager's room until the answer: a copy of
    // its own, which no refresh of the list, closing of the lobby or
    // teardown can change or free.
    CGameRoomData* GetRequestedRoom() { return &mRequestedRoom; }
    void UpdateData();

private:
    void AddRooms(const class CServerContainsGameRoomList* list);
    void SendJoinRequest(CGameRoomData* room);
    void ForgetRooms();
    void ForgetRequest();

    CContainer<CGameRoomData, unsigned short> mAllRooms;
    CContainer<CGameRoomData, unsigned short> mJoinable;
    unsigned short mRequestedRoomID = 0;
    CGameRoomData mRequestedRoom;
};

// An invitation another player sent this one.
struct CReceivedInvitation {
    IPAddress from;
    std::string message;
};

// The players this player may invite, one per device, and the invitations
// received.
class CInviteModel : public CModel {
public:
    enum { E_CMD_UPDATE = 1, E_CMD_INVITE = 13 };
    static constexpr int kInvitationTicker = 2;
    // Invitations kept, the oldest dropped first.
    static constexpr size_t kMaxReceivedInvitations = 8;

    CInviteModel() { SetType(E_MODEL_INVITE); }

    bool VInit() override;
    int VProcessCommand(int command) override;
    int VProcessCommand(int command, int index) override;
    void VHandlePacket(CPacket* packet) override;

    // Every frame: the candidates' countdowns, one step a second.
    void Update();
    void UpdateData();
    CPlayerList* GetInvitePlayerList() { return &mInvites; }
    CPlayerList* GetCandidates() { return &mCandidates; }
    const std::deque<CReceivedInvitation>& GetReceivedInvitations() const { return mReceived; }
    // Invitations received in all, the dropped ones too.
    unsigned long GetReceivedCount() const { return mReceivedCount; }

private:
    void Invite(const CPlayerData* player);
    void Receive(const class CClientRequestSendPacketToIP* envelope);

    CPlayerList mCandidates;
    CPlayerList mInvites;
    std::deque<CReceivedInvitation> mReceived;
    unsigned long mReceivedCount = 0;
};
