#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SeatMap.h"
#include "SenderLimits.h"
#include "ServerLog.h"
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
//
// Reliable packets wait in each client's own outbox (ClientOutbox) and are
// handed to the transport client by client in turn, within a budget below
// what the transport's one send queue takes, so that no client's packets
// crowd out another's and none is refused by the transport. Every
// registered client is watched for pings and removed when it falls silent.
// Broadcasts of the registry and the room list are gathered for a moment
// and sent as one, so that many arriving at once cost one packet each for
// the others, not one per arrival.
class MpServer {
public:
    explicit MpServer(const ServerOptions& options);
    virtual ~MpServer();
    MpServer(const MpServer&) = delete;
    MpServer& operator=(const MpServer&) = delete;

    // Binds the port of the options; false when it cannot, or when the seat
    // map given cannot be read.
    bool Start();
    void Stop();
    // A wait of at most the step wait for a packet, which steps the core,
    // then everything received handled.
    void Step();
    // Steps until `stop` is set.
    void Run(const std::atomic<bool>& stop);

    unsigned short Port() const { return mSetting.mPort; }
    // As of the end of the last step; safe from any thread.
    int PlayerCount() const { return mPlayerCount.load(); }
    int RoomCount() const { return mRoomCount.load(); }
    const ServerPlayer* FindPlayer(const IPAddress& address) const;
    const ServerRoom* FindRoom(unsigned short id) const;
    // Packets in the outboxes that were dropped (clients far behind), and
    // pushes the transport refused; both 0 unless something is wrong.
    long DroppedPackets() const { return mDropped.load(); }
    long RefusedPushes() const { return mRefusedPushes.load(); }
    // Packets sent again after the transport gave up on them.
    long ResentPackets() const { return mResent.load(); }
    const SenderLimits& Limits() const { return mLimits; }

private:
    void HandleReceived(CReceivedPacket& received);
    void Dispatch(ServerPlayer& from, int packetID, CBitStream* payload, EPacketType type);
    void OnTransportNotice(const CReceivedPacket& received);

    // --- sending (MpServerSending.cpp)
    void Send(ServerPlayer& to, CPacket& packet);
    // Once, unreliably, to an address that is no client.
    void SendOnce(const IPAddress& to, unsigned short appID, CPacket& packet);
    bool Pack(CPacket& packet, unsigned short appID);
    void SendBytes(ServerPlayer& to, const unsigned char* bytes, unsigned size, bool reliable);
    unsigned Push(const IPAddress& to, const unsigned char* bytes, unsigned size, bool reliable);
    // Hands the outboxes' packets to the transport, one client after the
    // other, while the budget lasts.
    void PumpOutboxes();
    void OnDelivery(ServerPlayer& player, unsigned id, bool acknowledged);
    void SendToSubscribers(int service, CPacket& packet);
    void SendToAll(CPacket& packet);
    // The gathered broadcasts, once their moment has passed.
    void SendBroadcasts(bool now);

    // --- registration and the registry
    void Register(const IPAddress& address, CBitStream* payload, int packetID);
    void Remove(PeerKey key, const char* why);
    std::string UniqueName(const std::string& wanted, PeerKey self) const;
    // To one player, or to the profiles' subscribers.
    void SendProfiles(ServerPlayer* to, const std::vector<ProfileEntry>& entries);
    static ProfileEntry EntryOf(const ServerPlayer& player, unsigned char status);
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
    unsigned NowMillis() const;
    bool Allowed(const IPAddress& from, SenderLimits::Kind kind);

    ServerOptions mOptions;
    ServerLog mLog;
    SenderLimits mLimits;
    SeatMap mSeats;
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

    // Reliable packets handed to the transport and not yet acknowledged or
    // failed, for all clients; the client the next pump starts after.
    int mInFlight = 0;
    PeerKey mPumpCursor = 0;
    std::atomic<long> mDropped{0};
    std::atomic<long> mRefusedPushes{0};
    std::atomic<long> mResent{0};
    // Gathered broadcasts: registry changes, and whether the room list changed.
    std::vector<ProfileEntry> mProfileChanges;
    bool mRoomListChanged = false;
    unsigned mLastBroadcast = 0;
};
