#include "MpServer.h"

#include <algorithm>
#include <chrono>

#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"
#include "JOXExtensions/NetworkClient/EAppPacketID.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kTag = "mpserver";
constexpr engine::LogPriority kInfo = engine::LogPriority::Info;
constexpr engine::LogPriority kWarn = engine::LogPriority::Warn;

// Room for the list packets' own fields beside their entries.
constexpr int kListOverheadBytes = 64;

bool IsRegistration(int id) {
    return id == CLIENT_REQUEST_REGISTER_APP_VERSION || id == CLIENT_REQUEST_REGISTER_APP_AVATAR;
}

bool IsRoomRequest(int id) {
    switch (id) {
        case CLIENT_REQUEST_NEW_ROOM:
        case CLIENT_REQUEST_DELETE_ROOM:
        case CLIENT_REQUEST_CHANGE_ROOM_STATUS:
        case CLIENT_REQUEST_JOIN_ROOM:
        case CLIENT_REQUEST_UNJOIN_ROOM:
        case CLIENT_REQUEST_CANCEL_JOIN_REQUEST:
        case CLIENT_RESPONSE_ADD_PLAYER:
        case CLIENT_RESPONSE_REMOVE_PLAYER:
        case CLIENT_REQUEST_GAME_ROOM_LIST: return true;
        default: return false;
    }
}

}  // namespace

namespace {

int LimitsTableSize(const ServerOptions& options) { return std::max(1024, 4 * options.maxClients); }

}  // namespace

MpServer::MpServer(const ServerOptions& options)
    : mOptions(options),
      mLog(options.logLinesPerSecond),
      mLimits({options.registrationsPerSecond, options.chatLinesPerSecond, options.packetsPerSecond},
              LimitsTableSize(options)),
      mChat(options.chatHistory),
      mScores(options.maxScores) {}

MpServer::~MpServer() { Stop(); }

bool MpServer::Start() {
    std::string error;
    if (!mOptions.seatMap.empty() && !mSeats.Load(mOptions.seatMap, &error)) {
        engine::logPrint(engine::LogPriority::Error, kTag, "%s", error.c_str());
        return false;
    }
    if (mSeats.IsLoaded())
        mLog.Print(kInfo, "seat map %s: %d seats, flight '%s'", mOptions.seatMap.c_str(), mSeats.Seats(),
                   mSeats.Flight().c_str());
    mSetting = CNetSetting();
    mSetting.mPorts.SetPorts(mOptions.port, mOptions.port);
    mSetting.mLatency = mOptions.latency;
    mSetting.mPacketSize = mOptions.packetSize;
    mSetting.mReceiveBufferBytes = mOptions.receiveBufferKilobytes * 1024u;
    mSetting.mPingPacketTimeOut = mOptions.pingTimeOut;
    mSetting.mPingPacketRetry = mOptions.pingRetry;
    mSetting.mReliablePacketDelay = mOptions.reliableDelay;
    mSetting.mReliablePacketRetry = mOptions.reliableRetry;
    // One thread steps the core and handles what it received; a receive
    // never blocks, the step's wait for a packet sleeps on the socket.
    mSetting.mReceivingThread = false;
    mSetting.mSendingThread = false;
    mSetting.mSelectTimeOut = 0;
    if (!mCore.Init(&mSetting)) {
        engine::logPrint(engine::LogPriority::Error, kTag, "could not listen on UDP port %u", mOptions.port);
        return false;
    }
    mLog.Print(kInfo, "listening on UDP port %u", mSetting.mPort);
    return true;
}

void MpServer::Stop() {
    mCore.Close();
    mPlayers.clear();
    mProfileChanges.clear();
    mRoomListChanged = false;
    mInFlight = 0;
    mRooms.clear();
    mPlayerCount = 0;
    mRoomCount = 0;
}

void MpServer::Run(const std::atomic<bool>& stop) {
    while (!stop.load()) Step();
}

void MpServer::Step() {
    CReceivedPacket received;
    // The wait steps the core: it receives, answers and sends (what the
    // last step pushed first) until a packet comes or the wait ends.
    if (mCore.WaitPacket(&received, mOptions.stepWait)) {
        HandleReceived(received);
        while (mCore.PollPacket(&received)) HandleReceived(received);
    }
    SendBroadcasts(false);
    PumpOutboxes();
    mPlayerCount = static_cast<int>(mPlayers.size());
    mRoomCount = static_cast<int>(mRooms.size());
}

const ServerPlayer* MpServer::FindPlayer(const IPAddress& address) const {
    auto found = mPlayers.find(KeyOf(address));
    return found == mPlayers.end() ? nullptr : found->second.get();
}

const ServerRoom* MpServer::FindRoom(unsigned short id) const {
    auto found = mRooms.find(id);
    return found == mRooms.end() ? nullptr : &found->second;
}

ServerPlayer* MpServer::Lookup(PeerKey key) {
    auto found = mPlayers.find(key);
    return found == mPlayers.end() ? nullptr : found->second.get();
}

unsigned MpServer::NowMillis() const {
    using namespace std::chrono;
    return static_cast<unsigned>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool MpServer::Allowed(const IPAddress& from, SenderLimits::Kind kind) {
    return mLimits.Allow(from.host, kind, NowMillis(), mLog);
}

int MpServer::EntriesPerPacket(int entryBytes) const {
    const int budget = static_cast<int>(mCore.GetMaxPayload()) - kListOverheadBytes;
    return std::max(1, budget / std::max(1, entryBytes));
}

// --- receiving ----------------------------------------------------------------

void MpServer::HandleReceived(CReceivedPacket& received) {
    switch (received.mType) {
        case PACKET_TYPE_RELIABLE:
        case PACKET_TYPE_NON_RELIABLE: break;
        default: OnTransportNotice(received); return;
    }
    CBitStream* payload = &received.mStream;
    CPacket header(0);
    payload->SetBytePosition(0);
    if (!header.CPacket::UnpackThis(payload)) {
        mLog.Print(kWarn, "dropped %u bytes from %s: no header", received.GetPayloadSize(),
                   received.mAddress.GetString());
        return;
    }
    if (!Allowed(received.mAddress, SenderLimits::kPacket)) return;
    payload->SetBytePosition(0);
    const int id = header.mPacketID;
    if (mOptions.verbose) mLog.Print(kInfo, "%s from %s", GetAppPacketIDName(id), received.mAddress.GetString());
    if (IsRegistration(id)) {
        Register(received.mAddress, payload, id);
        return;
    }
    ServerPlayer* player = Lookup(KeyOf(received.mAddress));
    if (!player) {
        mLog.Print(kWarn, "dropped packet %d from %s: not registered", id, received.mAddress.GetString());
        return;
    }
    player->appID = header.mAppID;
    Dispatch(*player, id, payload, received.mType);
}

void MpServer::Dispatch(ServerPlayer& player, int id, CBitStream* payload, EPacketType type) {
    if (IsRoomRequest(id)) {
        HandleRoomRequest(player, id, payload);
        return;
    }
    switch (id) {
        case CLIENT_REQUEST_DEREGISTER_APP: Remove(KeyOf(player.address), "deregistered"); return;
        case CLIENT_REQUEST_REGISTER_SERVICE: {
            CClientRegisterService request;
            if (!request.UnpackThis(payload)) break;
            for (const CRegisteredService& service : request.mServices) Subscribe(player, service.mServiceID, true);
            return;
        }
        case CLIENT_REQUEST_UPDATE_REGISTER_SERVICE_FOR_A_PLAYER: {
            CClientUpdateRegisterService request;
            if (!request.UnpackThis(payload)) break;
            for (const CServiceSwitch& service : request.mServices)
                Subscribe(player, service.mServiceID, service.mEnable);
            return;
        }
        case CLIENT_REQUEST_CHANGE_PLAYER_NAME: ChangeName(player, payload); return;
        case COMMON_CHAT_DATA: Chat(player, payload); return;
        case CLIENT_REQUEST_UPDATE_HIGH_SCORE_AND_UNLOCK_LEVEL: SubmitScores(player, payload); return;
        case CLIENT_REQUEST_GET_GAME_HIGHSCORE_OF_TOP_N: SendTopScores(player, payload); return;
        case CLIENT_REQUEST_ROUTE_PACKET: RouteToRoom(player, payload, type); return;
        case CLIENT_REQUEST_SEND_PACKET_TO_IP: RouteToPlayer(player, payload, type); return;
        default: mLog.Print(kWarn, "packet %d from %s not served", id, player.address.GetString()); return;
    }
    mLog.Print(kWarn, "dropped packet %d from %s: not read whole", id, player.address.GetString());
}

void MpServer::OnTransportNotice(const CReceivedPacket& received) {
    ServerPlayer* player = Lookup(KeyOf(received.mAddress));
    switch (received.mType) {
        case PACKET_TYPE_ACKNOWLEDGE:
        case PACKET_TYPE_SENDING_FAILED:
            if (player) OnDelivery(*player, received.mPacketId, received.mType == PACKET_TYPE_ACKNOWLEDGE);
            return;
        case PACKET_TYPE_PING_FAILED:
            if (player) Remove(KeyOf(received.mAddress), "lost (no answer to pings)");
            return;
        default: return;
    }
}
