// Registration and the registry: seats, names, liveness, subscriptions and
// the profiles the subscribers are told of.
#include <algorithm>

#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"
#include "JOXExtensions/NetworkClient/PlayerName.h"
#include "MpServer.h"

namespace {

constexpr engine::LogPriority kInfo = engine::LogPriority::Info;
constexpr engine::LogPriority kWarn = engine::LogPriority::Warn;

// Bytes of a string field holding at most `text` bytes.
int StringBytes(int text) { return 4 + text + 1; }

}  // namespace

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
        const int room = std::max(0, mOptions.maxNameLength - static_cast<int>(suffix.size()));
        const std::string name = CutOnCharacter(base.c_str(), room) + suffix;
        if (!taken(name)) return name;
    }
}

void MpServer::Register(const IPAddress& address, CBitStream* payload, int packetID) {
    if (!Allowed(address, SenderLimits::kRegistration)) return;
    CClientRegisterAppAvatar avatar;
    CClientRegisterAppVersion version;
    CClientRegisterAppVersion& request = packetID == CLIENT_REQUEST_REGISTER_APP_AVATAR ? avatar : version;
    if (!request.UnpackThis(payload)) {
        mLog.Print(kWarn, "dropped a registration from %s: not read whole", address.GetString());
        return;
    }
    const PeerKey key = KeyOf(address);
    ServerPlayer* player = Lookup(key);
    const bool known = player != nullptr;
    if (!known) {
        if (static_cast<int>(mPlayers.size()) >= mOptions.maxClients) {
            mLog.Print(kWarn, "refused %s: %d clients already", address.GetString(), mOptions.maxClients);
            // Once and unreliably: a flood of registrations must not fill
            // the send queue with refusals.
            CServerAppRegFailed failed;
            failed.SetReason("server full");
            SendOnce(address, request.mAppID, failed);
            return;
        }
        auto made = std::make_unique<ServerPlayer>(address, mOptions.window, QueuedPerClient(mOptions));
        player = made.get();
        mPlayers.emplace(key, std::move(made));
        player->seat = mSeats.Assign(address.host);
        player->name = UniqueName(CutOnCharacter(request.mPlayerName, mOptions.maxNameLength), key);
        player->avatar = packetID == CLIENT_REQUEST_REGISTER_APP_AVATAR ? avatar.mAvatarID : 0;
        // Watched whether or not it asks to be: a client that never answers
        // is removed after the ping time-out.
        IPAddress watched = address;
        mCore.RegisterPing(&watched);
        mLog.Print(kInfo, "%s registered as '%s' in seat %s (%s, client %s)", address.GetString(), player->name.c_str(),
                   player->seat.c_str(), Printable(request.mAppName), request.mClientVersion.GetString());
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
    if (!known) mProfileChanges.push_back(EntryOf(*player, E_PROFILE_ONLINE));
}

void MpServer::Remove(PeerKey key, const char* why) {
    ServerPlayer* player = Lookup(key);
    if (!player) return;
    mLog.Print(kInfo, "'%s' at %s %s", player->name.c_str(), player->address.GetString(), why);
    LeaveRoom(*player);
    for (auto& entry : mRooms) entry.second.Drop(key);
    IPAddress address = player->address;
    mCore.DeRegisterPing(&address);
    mCore.CancelSendingTo(&address);
    mInFlight -= player->outbox.InFlight();
    mSeats.Release(player->seat);
    // Told to the others after it is gone, so that it is not sent its own leaving.
    mProfileChanges.push_back(EntryOf(*player, E_PROFILE_GONE));
    mPlayers.erase(key);
}

ProfileEntry MpServer::EntryOf(const ServerPlayer& player, unsigned char status) {
    return ProfileEntry{player.address, player.name, player.seat, player.avatar, status};
}

void MpServer::SendProfiles(ServerPlayer* to, const std::vector<ProfileEntry>& entries) {
    const int perPacket = EntriesPerPacket(6 + 2 * StringBytes(mOptions.maxNameLength) + 4 + 1);
    for (size_t first = 0; first < entries.size(); first += static_cast<size_t>(perPacket)) {
        const size_t count = std::min(entries.size() - first, static_cast<size_t>(perPacket));
        CServerResponsePlayerProfile packet;
        packet.AllocateMemory(static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) {
            const ProfileEntry& entry = entries[first + i];
            packet.mProfiles[static_cast<int>(i)].Set(entry.address, entry.name.c_str(), entry.seat.c_str(),
                                                      entry.avatar, entry.status);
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
        mLog.Print(kWarn, "%s: service %d refused, %d services already", player.address.GetString(), service,
                   ServerPlayer::kMaxServices);
        return;
    }
    // What was gathered goes to the others first: the newcomer's picture
    // below has it already.
    SendBroadcasts(true);
    player.services.insert(service);
    // A new subscriber gets what the service has so far.
    switch (service) {
        case E_SERVICE_PLAYER_PROFILES: {
            std::vector<ProfileEntry> all;
            for (const auto& entry : mPlayers) all.push_back(EntryOf(*entry.second, E_PROFILE_ONLINE));
            SendProfiles(&player, all);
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
    const std::string wanted = CutOnCharacter(request.mNewName, mOptions.maxNameLength);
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
    mLog.Print(kInfo, "'%s' is now '%s'", player.name.c_str(), wanted.c_str());
    player.name = wanted;
    SendToAll(changed);
}
