#include "MpServer.h"

#include <algorithm>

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
// Bytes of a string field holding at most `text` bytes.
int StringBytes(int text) { return 4 + text + 1; }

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

MpServer::MpServer(const ServerOptions& options)
    : mOptions(options), mChat(options.chatHistory), mScores(options.maxScores) {}

MpServer::~MpServer() { Stop(); }

bool MpServer::Start() {
    mSetting = CNetSetting();
    mSetting.mPorts.SetPorts(mOptions.port, mOptions.port);
    mSetting.mLatency = mOptions.latency;
    mSetting.mPacketSize = mOptions.packetSize;
    mSetting.mSelectTimeOut = mOptions.selectTimeOut;
    mSetting.mPingPacketTimeOut = mOptions.pingTimeOut;
    mSetting.mPingPacketRetry = mOptions.pingRetry;
    mSetting.mReliablePacketDelay = mOptions.reliableDelay;
    mSetting.mReliablePacketRetry = mOptions.reliableRetry;
    // One thread steps the core and handles what it received.
    mSetting.mReceivingThread = false;
    mSetting.mSendingThread = false;
    if (!mCore.Init(&mSetting)) {
        engine::logPrint(engine::LogPriority::Error, kTag, "could not listen on UDP port %u", mOptions.port);
        return false;
    }
    engine::logPrint(kInfo, kTag, "listening on UDP port %u", mSetting.mPort);
    return true;
}

void MpServer::Stop() {
    mCore.Close();
    mPlayers.clear();
    mRooms.clear();
    mPlayerCount = 0;
    mRoomCount = 0;
}

void MpServer::Run(const std::atomic<bool>& stop) {
    while (!stop.load()) Step();
}

void MpServer::Step() {
    mCore.Process();
    CReceivedPacket received;
    while (mCore.PollPacket(&received)) HandleReceived(received);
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
        engine::logPrint(kWarn, kTag, "dropped %u bytes from %s: no header", received.GetPayloadSize(),
                         received.mAddress.GetString());
        return;
    }
    payload->SetBytePosition(0);
    const int id = header.mPacketID;
    if (mOptions.verbose)
        engine::logPrint(kInfo, kTag, "%s from %s", GetAppPacketIDName(id), received.mAddress.GetString());
    if (IsRegistration(id)) {
        Register(received.mAddress, payload, id);
        return;
    }
    ServerPlayer* player = Lookup(KeyOf(received.mAddress));
    if (!player) {
        engine::logPrint(kWarn, kTag, "dropped packet %d from %s: not registered", id, received.mAddress.GetString());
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
        default:
            engine::logPrint(kWarn, kTag, "packet %d from %s not served", id, player.address.GetString());
            return;
    }
    engine::logPrint(kWarn, kTag, "dropped packet %d from %s: not read whole", id, player.address.GetString());
}

void MpServer::OnTransportNotice(const CReceivedPacket& received) {
    ServerPlayer* player = Lookup(KeyOf(received.mAddress));
    switch (received.mType) {
        case PACKET_TYPE_ACKNOWLEDGE:
        case PACKET_TYPE_SENDING_FAILED:
            if (!player || !player->outbox.Done(received.mPacketId)) return;
            if (received.mType == PACKET_TYPE_SENDING_FAILED)
                engine::logPrint(kWarn, kTag, "packet %u to %s not acknowledged", received.mPacketId,
                                 player->address.GetString());
            Flush(*player);
            return;
        case PACKET_TYPE_PING_FAILED:
            if (player) Remove(KeyOf(received.mAddress), "lost (no answer to pings)");
            return;
        default: return;
    }
}

// --- sending ------------------------------------------------------------------

unsigned MpServer::Push(const IPAddress& to, const unsigned char* bytes, unsigned size, bool reliable) {
    CBitStream stream;
    if (size > 0) stream.Write(size, bytes);
    const unsigned id =
        mCore.PushPacket(reliable ? PACKET_TYPE_RELIABLE : PACKET_TYPE_NON_RELIABLE, reliable, &stream, &to);
    if (id == 0) engine::logPrint(kWarn, kTag, "could not queue %u bytes for %s", size, to.GetString());
    return id;
}

void MpServer::SendBytes(ServerPlayer& to, const unsigned char* bytes, unsigned size, bool reliable) {
    if (!reliable) {
        Push(to.address, bytes, size, false);
        return;
    }
    if (to.outbox.CanSendNow()) {
        if (const unsigned id = Push(to.address, bytes, size, true)) to.outbox.Sent(id);
        return;
    }
    if (!to.outbox.Hold(ClientOutbox::Bytes(bytes, bytes + size)))
        engine::logPrint(kWarn, kTag, "%s is %d packets behind: one dropped", to.address.GetString(),
                         to.outbox.Waiting());
}

void MpServer::Flush(ServerPlayer& to) {
    ClientOutbox::Bytes next;
    while (to.outbox.TakeNext(&next))
        if (const unsigned id = Push(to.address, next.data(), static_cast<unsigned>(next.size()), true))
            to.outbox.Sent(id);
}

void MpServer::Send(ServerPlayer& to, CPacket& packet) {
    mStream.Reset();
    packet.mAppID = to.appID;
    if (!packet.PackThis(&mStream)) {
        engine::logPrint(kWarn, kTag, "could not pack packet %d", packet.mPacketID);
        return;
    }
    if (mOptions.verbose)
        engine::logPrint(kInfo, kTag, "%s to %s", GetAppPacketIDName(packet.mPacketID), to.address.GetString());
    SendBytes(to, mStream.GetByteBuffer().GetBuffer(), mStream.GetBytePosition(), true);
}

void MpServer::SendToSubscribers(int service, CPacket& packet) {
    for (auto& entry : mPlayers)
        if (entry.second->services.count(service)) Send(*entry.second, packet);
}

void MpServer::SendToAll(CPacket& packet) {
    for (auto& entry : mPlayers) Send(*entry.second, packet);
}

// --- registration and the registry -----------------------------------------

std::string MpServer::UniqueName(const std::string& wanted, PeerKey self) const {
    const auto taken = [&](const std::string& name) {
        for (const auto& entry : mPlayers)
            if (entry.first != self && entry.second->name == name) return true;
        return false;
    };
    const std::string base = wanted.empty() ? std::string("Player") : wanted;
    if (!taken(base)) return base;
    for (int n = 2;; ++n) {
        const std::string suffix = "#" + std::to_string(n);
        const std::string name = base.substr(0, static_cast<size_t>(std::max(0, mOptions.maxNameLength -
                                                                             static_cast<int>(suffix.size())))) +
                                 suffix;
        if (!taken(name)) return name;
    }
}

void MpServer::Register(const IPAddress& address, CBitStream* payload, int packetID) {
    CClientRegisterAppAvatar avatar;
    CClientRegisterAppVersion version;
    CClientRegisterAppVersion& request = packetID == CLIENT_REQUEST_REGISTER_APP_AVATAR ? avatar : version;
    if (!request.UnpackThis(payload)) {
        engine::logPrint(kWarn, kTag, "dropped a registration from %s: not read whole", address.GetString());
        return;
    }
    const PeerKey key = KeyOf(address);
    ServerPlayer* player = Lookup(key);
    const bool known = player != nullptr;
    if (!known) {
        if (static_cast<int>(mPlayers.size()) >= mOptions.maxClients) {
            engine::logPrint(kWarn, kTag, "refused %s: %d clients already", address.GetString(), mOptions.maxClients);
            ServerPlayer refused(address, 1, 1);
            refused.appID = request.mAppID;
            CServerAppRegFailed failed;
            failed.SetReason("server full");
            Send(refused, failed);
            return;
        }
        auto made = std::make_unique<ServerPlayer>(address, mOptions.window, mOptions.maxQueued);
        player = made.get();
        mPlayers.emplace(key, std::move(made));
        const std::string wanted = Capped(request.mPlayerName, mOptions.maxNameLength);
        player->seat = wanted;
        player->name = UniqueName(wanted, key);
        player->avatar = packetID == CLIENT_REQUEST_REGISTER_APP_AVATAR ? avatar.mAvatarID : 0;
        engine::logPrint(kInfo, kTag, "%s registered as '%s' (%s, client %s)", address.GetString(),
                         player->name.c_str(), Printable(request.mAppName), request.mClientVersion.GetString());
    }
    player->appID = request.mAppID;

    if (packetID == CLIENT_REQUEST_REGISTER_APP_AVATAR && !mOptions.plainRegistration) {
        CServerAvtAppRegDone done;
        done.mIP = address;
        done.SetPlayerName(player->name.c_str());
        done.SetSeatNo(player->seat.c_str());
        done.mAvatarID = player->avatar;
        if (const ScoreRow* best = mScores.Find(player->name)) {
            done.mHighScore = best->score;
            done.mUnlockLevel = best->level;
        }
        Send(*player, done);
    } else {
        CServerAppRegDone done;
        done.mIP = address;
        done.SetPlayerName(player->name.c_str());
        Send(*player, done);
    }
    if (!known) SendProfiles(nullptr, {player}, E_PROFILE_ONLINE);
}

void MpServer::Remove(PeerKey key, const char* why) {
    ServerPlayer* player = Lookup(key);
    if (!player) return;
    engine::logPrint(kInfo, kTag, "'%s' at %s %s", player->name.c_str(), player->address.GetString(), why);
    LeaveRoom(*player);
    for (auto& entry : mRooms) entry.second.Drop(key);
    IPAddress address = player->address;
    mCore.DeRegisterPing(&address);
    mCore.CancelSendingTo(&address);
    // Told to the others after it is gone, so that it is not sent its own leaving.
    std::unique_ptr<ServerPlayer> gone = std::move(mPlayers[key]);
    mPlayers.erase(key);
    SendProfiles(nullptr, {gone.get()}, E_PROFILE_GONE);
}

void MpServer::SendProfiles(ServerPlayer* to, const std::vector<const ServerPlayer*>& players, unsigned char status) {
    const int perPacket = EntriesPerPacket(6 + 2 * StringBytes(mOptions.maxNameLength) + 4 + 1);
    for (size_t first = 0; first < players.size(); first += static_cast<size_t>(perPacket)) {
        const size_t count = std::min(players.size() - first, static_cast<size_t>(perPacket));
        CServerResponsePlayerProfile packet;
        packet.AllocateMemory(static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) {
            const ServerPlayer* player = players[first + i];
            packet.mProfiles[static_cast<int>(i)].Set(player->address, player->name.c_str(), player->seat.c_str(),
                                                      player->avatar, status);
        }
        if (to)
            Send(*to, packet);
        else
            SendToSubscribers(E_SERVICE_PLAYER_PROFILES, packet);
    }
}

void MpServer::Subscribe(ServerPlayer& player, int service, bool on) {
    if (!on) {
        player.services.erase(service);
        return;
    }
    if (player.services.count(service)) return;
    if (static_cast<int>(player.services.size()) >= ServerPlayer::kMaxServices) {
        engine::logPrint(kWarn, kTag, "%s: service %d refused, %d services already", player.address.GetString(),
                         service, ServerPlayer::kMaxServices);
        return;
    }
    player.services.insert(service);
    // A new subscriber gets what the service has so far.
    switch (service) {
        case E_SERVICE_PLAYER_PROFILES: {
            std::vector<const ServerPlayer*> all;
            for (const auto& entry : mPlayers) all.push_back(entry.second.get());
            SendProfiles(&player, all, E_PROFILE_ONLINE);
            break;
        }
        case E_SERVICE_ROOM_LIST: SendRoomList(&player); break;
        case E_SERVICE_GLOBAL_CHAT: SendChatHistory(player); break;
        default: break;
    }
}

void MpServer::ChangeName(ServerPlayer& player, CBitStream* payload) {
    CClientPlayerChangeName request;
    if (!request.UnpackThis(payload)) return;
    const std::string wanted = Capped(request.mNewName, mOptions.maxNameLength);
    bool taken = wanted.empty();
    for (const auto& entry : mPlayers)
        if (entry.second.get() != &player && entry.second->name == wanted) taken = true;
    if (taken) {
        CServerPlayerChangeNameRejected rejected;
        rejected.mNames.Set(player.name.c_str(), wanted.c_str());
        Send(player, rejected);
        return;
    }
    CServerPlayerChanged changed;
    changed.mNames.Set(player.name.c_str(), wanted.c_str());
    engine::logPrint(kInfo, kTag, "'%s' is now '%s'", player.name.c_str(), wanted.c_str());
    player.name = wanted;
    SendToAll(changed);
}
