#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ServerOptions.h"
#include "ServerState.h"
#include "net/transport/CBitStream.h"
#include "net/transport/CNetCore.h"
#include "net/transport/CNetSetting.h"

class CPacket;
class CGameRoomPacket;
class CServerGameRoomPlayerList;

// The reference multiplayer server on one transport core: it answers the
// client's registration and requests with the packets the client reads,
// keeps the players, rooms, chat and scores, and routes packets between
// players. One thread steps it.
class MpServer {
public:
    explicit MpServer(const ServerOptions& options);
    virtual ~MpServer();
    MpServer(const MpServer&) = delete;
    MpServer& operator=(const MpServer&) = delete;

    // Binds the port of the options (0 in them: the first free one of a
    // range the caller set with SetPortRange).
    bool Start();
    void Stop();
    // One receive and send step, then everything received handled.
    void Step();
    // Steps until `stop` is set.
    void Run(const std::atomic<bool>& stop);

    unsigned short Port() const { return mSetting.mPort; }
    // As of the end of the last step; safe from any thread.
    int PlayerCount() const { return mPlayerCount.load(); }
    int RoomCount() const { return mRoomCount.load(); }
    const ServerPlayer* FindPlayer(const IPAddress& address) const;
    const ServerRoom* FindRoom(unsigned short id) const;

private:
    void HandleReceived(CReceivedPacket& received);
    void Dispatch(ServerPlayer& from, int packetID, CBitStream* payload, EPacketType type);
    void OnTransportNotice(const CReceivedPacket& received);

    // --- sending
    void Send(ServerPlayer& to, CPacket& packet);
    void SendBytes(ServerPlayer& to, const unsigned char* bytes, unsigned size, bool reliable);
    unsigned Push(const IPAddress& to, const unsigned char* bytes, unsigned size, bool reliable);
    void Flush(ServerPlayer& to);
    void SendToSubscribers(int service, CPacket& packet);
    void SendToAll(CPacket& packet);

    // --- registration and the registry
    void Register(const IPAddress& address, CBitStream* payload, int packetID);
    void Remove(PeerKey key, const char* why);
    std::string UniqueName(const std::string& wanted, PeerKey self) const;
    void SendProfiles(ServerPlayer* to, const std::vector<const ServerPlayer*>& players, unsigned char status);
    void Subscribe(ServerPlayer& player, int service, bool on);
    void ChangeName(ServerPlayer& player, CBitStream* payload);

    // --- chat, scores, routing
    void Chat(ServerPlayer& player, CBitStream* payload);
    void SendChatHistory(ServerPlayer& player);
    void SubmitScores(ServerPlayer& player, CBitStream* payload);
    void SendTopScores(ServerPlayer& player, CBitStream* payload);
    void RouteToRoom(ServerPlayer& player, CBitStream* payload, EPacketType type);
    void RouteToPlayer(ServerPlayer& player, CBitStream* payload, EPacketType type);

    // --- rooms (MpServerRooms.cpp)
    void HandleRoomRequest(ServerPlayer& player, int packetID, CBitStream* payload);
    void CreateRoom(ServerPlayer& owner, CBitStream* payload);
    void RequestJoin(ServerPlayer& player, const CGameRoomPacket& request);
    void CancelJoin(ServerPlayer& player, const CGameRoomPacket& request);
    void AnswerJoin(ServerPlayer& owner, const CGameRoomPacket& answer, bool accept);
    void Unjoin(ServerPlayer& player, const CGameRoomPacket& request);
    void ChangeRoomStatus(ServerPlayer& owner, CBitStream* payload);
    void LeaveRoom(ServerPlayer& player);
    void DeleteRoom(unsigned short id);
    void Reject(ServerPlayer& player, const ServerRoom* room, const CGameRoomPacket& about);
    void FillRoomHeader(CGameRoomPacket& packet, const ServerRoom& room, const ServerPlayer* about) const;
    void FillPlayerList(CServerGameRoomPlayerList& packet, const ServerRoom& room) const;
    void SendToRoom(const ServerRoom& room, CPacket& packet);
    void SendRoomList(ServerPlayer* to);
    unsigned short NextRoomID();
    ServerRoom* OwnedRoom(ServerPlayer& player, unsigned short id);

    ServerPlayer* Lookup(PeerKey key);
    int EntriesPerPacket(int entryBytes) const;

    ServerOptions mOptions;
    CNetSetting mSetting;
    CNetCore mCore;
    CBitStream mStream;
    std::map<PeerKey, std::unique_ptr<ServerPlayer>> mPlayers;
    std::map<unsigned short, ServerRoom> mRooms;
    unsigned short mLastRoomID = 0;
    ChatHistory mChat;
    ScoreTable mScores;
    std::atomic<int> mPlayerCount{0};
    std::atomic<int> mRoomCount{0};
};
