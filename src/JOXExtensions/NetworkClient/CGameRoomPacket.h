#pragma once

#include "JOXExtensions/NetworkClient/CPacket.h"
#include "JOXExtensions/NetworkClient/PacketFields.h"
#include "net/transport/IPAddress.h"

// The room header after the common one: which room, and which player the
// packet is from or about, and for.
class CGameRoomPacket : public CPacket {
public:
    explicit CGameRoomPacket(int packetID) : CPacket(packetID) {}
    ~CGameRoomPacket() override;

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void SetGameRoomName(const char* name) { SetPacketString(&mGameRoomName, name, "packet->mGameRoomName"); }
    void SetPlayerName(const char* name) { SetPacketString(&mPlayerName, name, "packet->mPlayerName"); }

    unsigned short mGameRoomID = 0;
    unsigned char mGameRoomType = 0;  // 0 public, else private
    char* mGameRoomName = nullptr;
    char* mPlayerName = nullptr;
    IPAddress mPlayerIP;
    IPAddress mReceiverIP;  // whom a routed packet is for
};

class CClientRoomPacket : public CGameRoomPacket {
public:
    explicit CClientRoomPacket(int packetID) : CGameRoomPacket(packetID) {}
};

class CServerGameRoomPacket : public CGameRoomPacket {
public:
    explicit CServerGameRoomPacket(int packetID) : CGameRoomPacket(packetID) {}
};

// One player of a room as the server lists it.
struct CRoomPlayerInfo {
    CRoomPlayerInfo() = default;
    ~CRoomPlayerInfo();
    CRoomPlayerInfo(const CRoomPlayerInfo&) = delete;
    CRoomPlayerInfo& operator=(const CRoomPlayerInfo&) = delete;

    void Set(const IPAddress& ip, const char* playerName, const char* seatNo);
    void VisitFields(FieldWalker& fields);

    IPAddress mIP;
    char* mPlayerName = nullptr;
    char* mSeatNo = nullptr;
};

// 5024, and the base of the packets that carry a room's players.
class CServerGameRoomPlayerList : public CServerGameRoomPacket {
public:
    explicit CServerGameRoomPlayerList(int packetID = SERVER_RESPONSE_ROOM_DETAIL) : CServerGameRoomPacket(packetID) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void AllocateMemory(int count) { mPlayers.Allocate(count, "mPlayerList"); }
    void Free() { mPlayers.Free(); }

    bool mReplaceList = true;  // the list replaces what the receiver knows
    CPacketList<CRoomPlayerInfo> mPlayers;
};

class CServerGameRoomCreated : public CServerGameRoomPlayerList {
public:
    CServerGameRoomCreated() : CServerGameRoomPlayerList(SERVER_RESPONSE_NEW_ROOM_CREATED) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    unsigned char mRoomStatus = 0;
};

class CServerGameRoomJoinRequestAccepted : public CServerGameRoomPlayerList {
public:
    CServerGameRoomJoinRequestAccepted() : CServerGameRoomPlayerList(SERVER_RESPONSE_JOIN_ROOM_REQUEST_ACCEPTED) {}
};

class CServerGameRoomPlayerLeft : public CServerGameRoomPlayerList {
public:
    CServerGameRoomPlayerLeft() : CServerGameRoomPlayerList(SERVER_RESPONSE_PLAYER_LEFT) {}
};

class CServerGameRoomDeleted : public CServerGameRoomPacket {
public:
    CServerGameRoomDeleted() : CServerGameRoomPacket(SERVER_RESPONSE_ROOM_DELETED) {}
};

class CServerGameRoomJoinRequestRejected : public CServerGameRoomPacket {
public:
    CServerGameRoomJoinRequestRejected() : CServerGameRoomPacket(SERVER_RESPONSE_JOIN_ROOM_REQUEST_REJECTED) {}
};

class CServerGameRoomStatusChanged : public CServerGameRoomPacket {
public:
    CServerGameRoomStatusChanged() : CServerGameRoomPacket(SERVER_RESPONSE_ROOM_STATUS_CHANGED) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    unsigned char mNewStatus = 0;
};

// The client's room requests; all but the new room and the status change
// carry the room header only.
class CClientRequestNewRoom : public CClientRoomPacket {
public:
    CClientRequestNewRoom() : CClientRoomPacket(CLIENT_REQUEST_NEW_ROOM) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    unsigned short mMaxPlayers = 0;
    unsigned short mMinPlayers = 0;
    bool mMoveOwner = false;
};

class CClientRequestChangeRoomStatus : public CClientRoomPacket {
public:
    CClientRequestChangeRoomStatus() : CClientRoomPacket(CLIENT_REQUEST_CHANGE_ROOM_STATUS) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    unsigned char mNewStatus = 0;
};

class CClientRequestDeleteRoom : public CClientRoomPacket {
public:
    CClientRequestDeleteRoom() : CClientRoomPacket(CLIENT_REQUEST_DELETE_ROOM) {}
};

class CClientRequestJoinRoom : public CClientRoomPacket {
public:
    CClientRequestJoinRoom() : CClientRoomPacket(CLIENT_REQUEST_JOIN_ROOM) {}
};

class CClientRequestUnjoinRoom : public CClientRoomPacket {
public:
    CClientRequestUnjoinRoom() : CClientRoomPacket(CLIENT_REQUEST_UNJOIN_ROOM) {}
};

class CClientRequestCancelJoinRequest : public CClientRoomPacket {
public:
    CClientRequestCancelJoinRequest() : CClientRoomPacket(CLIENT_REQUEST_CANCEL_JOIN_REQUEST) {}
};

class CClientResponseAddPlayer : public CClientRoomPacket {
public:
    CClientResponseAddPlayer() : CClientRoomPacket(CLIENT_RESPONSE_ADD_PLAYER) {}
};

class CClientResponseRemovePlayer : public CClientRoomPacket {
public:
    CClientResponseRemovePlayer() : CClientRoomPacket(CLIENT_RESPONSE_REMOVE_PLAYER) {}
};

// The line of the room status that three packets carry after their base.
void PrintRoomStatus(unsigned char status);
