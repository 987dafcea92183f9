// The rooms: created by a player who becomes their owner, joined through
// the owner's answer to a forwarded request, left, closed and listed.
#include <algorithm>

#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/PlayerName.h"
#include "MpServer.h"
#include "engine/core/Log.h"

namespace {

constexpr engine::LogPriority kInfo = engine::LogPriority::Info;
constexpr engine::LogPriority kWarn = engine::LogPriority::Warn;

}  // namespace

void MpServer::HandleRoomRequest(ServerPlayer& player, int packetID, CBitStream* payload) {
    switch (packetID) {
        case CLIENT_REQUEST_NEW_ROOM: CreateRoom(player, payload); return;
        case CLIENT_REQUEST_CHANGE_ROOM_STATUS: ChangeRoomStatus(player, payload); return;
        case CLIENT_REQUEST_GAME_ROOM_LIST: SendRoomList(&player); return;
        default: break;
    }
    // The rest carry the room header alone.
    CClientRoomPacket request(packetID);
    if (!request.UnpackThis(payload)) {
        mLog.Print(kWarn, "dropped room request %d from %s: not read whole", packetID, player.address.GetString());
        return;
    }
    switch (packetID) {
        case CLIENT_REQUEST_JOIN_ROOM: RequestJoin(player, request); return;
        case CLIENT_REQUEST_CANCEL_JOIN_REQUEST: CancelJoin(player, request); return;
        case CLIENT_RESPONSE_ADD_PLAYER: AnswerJoin(player, request, true); return;
        case CLIENT_RESPONSE_REMOVE_PLAYER: AnswerJoin(player, request, false); return;
        case CLIENT_REQUEST_UNJOIN_ROOM: Unjoin(player, request); return;
        case CLIENT_REQUEST_DELETE_ROOM:
            if (OwnedRoom(player, request.mGameRoomID)) DeleteRoom(request.mGameRoomID);
            return;
        default: return;
    }
}

ServerRoom* MpServer::OwnedRoom(ServerPlayer& player, unsigned short id) {
    auto found = mRooms.find(id);
    if (found == mRooms.end() || found->second.Owner() != KeyOf(player.address)) {
        mLog.Print(kWarn, "%s does not own room %u", player.address.GetString(), id);
        return nullptr;
    }
    return &found->second;
}

unsigned short MpServer::NextRoomID() {
    do {
        ++mLastRoomID;
    } while (mLastRoomID == 0 || mRooms.count(mLastRoomID));
    return mLastRoomID;
}

void MpServer::FillRoomHeader(CGameRoomPacket& packet, const ServerRoom& room, const ServerPlayer* about) const {
    packet.mGameRoomID = room.id;
    packet.mGameRoomType = room.type;
    packet.SetGameRoomName(room.name.c_str());
    if (about) {
        packet.SetPlayerName(about->name.c_str());
        packet.mPlayerIP = about->address;
    }
}

void MpServer::FillPlayerList(CServerGameRoomPlayerList& packet, const ServerRoom& room) const {
    packet.mReplaceList = true;
    packet.AllocateMemory(static_cast<int>(room.players.size()));
    int slot = 0;
    for (PeerKey key : room.players) {
        auto found = mPlayers.find(key);
        if (found == mPlayers.end()) continue;
        const ServerPlayer& player = *found->second;
        packet.mPlayers[slot++].Set(player.address, player.name.c_str(), player.seat.c_str());
    }
}

void MpServer::SendToRoom(const ServerRoom& room, CPacket& packet) {
    for (PeerKey key : room.players)
        if (ServerPlayer* to = Lookup(key)) Send(*to, packet);
}

void MpServer::SendRoomList(ServerPlayer* to) {
    const int perPacket = EntriesPerPacket(6 + 2 + 1 + 3 * (4 + mOptions.maxNameLength + 1) + 1 + 2 + 2);
    std::vector<const ServerRoom*> rooms;
    for (const auto& entry : mRooms) rooms.push_back(&entry.second);
    size_t first = 0;
    do {
        const size_t count = std::min(rooms.size() - first, static_cast<size_t>(perPacket));
        CServerContainsGameRoomList list;
        // The first packet replaces what the client knew; the rest add to it.
        list.mReplaceList = first == 0;
        list.AllocateTotalGameRooms(static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) {
            const ServerRoom& room = *rooms[first + i];
            const ServerPlayer* owner = Lookup(room.Owner());
            CGameRoomInfo& info = list.mRooms[static_cast<int>(i)];
            info.mRoomID = room.id;
            info.mRoomType = room.type;
            info.mRoomStatus = room.status;
            info.mCapacity = static_cast<unsigned short>(room.capacity);
            info.mPlayerConnected = static_cast<unsigned short>(room.players.size());
            if (owner) info.mOwnerIP = owner->address;
            info.SetNames(room.name.c_str(), owner ? owner->name.c_str() : "", owner ? owner->seat.c_str() : "");
        }
        if (to)
            Send(*to, list);
        else
            SendToSubscribers(E_SERVICE_ROOM_LIST, list);
        first += count;
    } while (first < rooms.size());
}

void MpServer::CreateRoom(ServerPlayer& owner, CBitStream* payload) {
    CClientRequestNewRoom request;
    if (!request.UnpackThis(payload)) return;
    if (static_cast<int>(mRooms.size()) >= mOptions.maxRooms) {
        mLog.Print(kWarn, "room for %s refused: %d rooms already", owner.address.GetString(), mOptions.maxRooms);
        return;
    }
    // A player is in one room at a time.
    LeaveRoom(owner);
    ServerRoom room;
    room.id = NextRoomID();
    room.type = request.mGameRoomType;
    room.name = CutOnCharacter(request.mGameRoomName, mOptions.maxNameLength);
    if (room.name.empty()) room.name = owner.name;
    const int wanted = request.mMaxPlayers;
    room.capacity = wanted < 2 || wanted > mOptions.maxRoomPlayers ? mOptions.maxRoomPlayers : wanted;
    room.players.push_back(KeyOf(owner.address));
    const ServerRoom& made = mRooms.emplace(room.id, room).first->second;
    owner.room = made.id;
    mLog.Print(kInfo, "'%s' opened room %u '%s' for %d", owner.name.c_str(), made.id, made.name.c_str(), made.capacity);

    CServerGameRoomCreated created;
    FillRoomHeader(created, made, &owner);
    FillPlayerList(created, made);
    created.mRoomStatus = made.status;
    Send(owner, created);
    mRoomListChanged = true;
}

void MpServer::Reject(ServerPlayer& player, const ServerRoom* room, const CGameRoomPacket& about) {
    CServerGameRoomJoinRequestRejected rejected;
    if (room) {
        FillRoomHeader(rejected, *room, &player);
    } else {
        rejected.mGameRoomID = about.mGameRoomID;
        rejected.mGameRoomType = about.mGameRoomType;
        rejected.SetGameRoomName(about.mGameRoomName);
        rejected.SetPlayerName(player.name.c_str());
        rejected.mPlayerIP = player.address;
    }
    Send(player, rejected);
}

void MpServer::RequestJoin(ServerPlayer& player, const CGameRoomPacket& request) {
    auto found = mRooms.find(request.mGameRoomID);
    ServerRoom* room = found == mRooms.end() ? nullptr : &found->second;
    const PeerKey key = KeyOf(player.address);
    const char* refusal = !room                                                      ? "no such room"
                          : room->status != 1                                        ? "closed"
                          : room->Has(key)                                           ? "already in it"
                          : static_cast<int>(room->players.size()) >= room->capacity ? "full"
                          : static_cast<int>(room->pending.size()) >= room->capacity ? "too many requests"
                                                                                     : nullptr;
    if (refusal) {
        mLog.Print(kInfo, "'%s' may not join room %u: %s", player.name.c_str(), request.mGameRoomID, refusal);
        Reject(player, room, request);
        return;
    }
    if (!room->IsPending(key)) room->pending.push_back(key);
    ServerPlayer* owner = Lookup(room->Owner());
    if (!owner) return;
    // The owner decides; the request names the player who asks.
    CClientRequestJoinRoom forwarded;
    FillRoomHeader(forwarded, *room, &player);
    forwarded.mReceiverIP = owner->address;
    Send(*owner, forwarded);
}

void MpServer::CancelJoin(ServerPlayer& player, const CGameRoomPacket& request) {
    auto found = mRooms.find(request.mGameRoomID);
    if (found == mRooms.end() || !found->second.IsPending(KeyOf(player.address))) return;
    ServerRoom& room = found->second;
    room.pending.erase(std::remove(room.pending.begin(), room.pending.end(), KeyOf(player.address)),
                       room.pending.end());
    if (ServerPlayer* owner = Lookup(room.Owner())) {
        CClientRequestCancelJoinRequest cancelled;
        FillRoomHeader(cancelled, room, &player);
        cancelled.mReceiverIP = owner->address;
        Send(*owner, cancelled);
    }
}

void MpServer::AnswerJoin(ServerPlayer& owner, const CGameRoomPacket& answer, bool accept) {
    ServerRoom* room = OwnedRoom(owner, answer.mGameRoomID);
    if (!room) return;
    const PeerKey key = KeyOf(answer.mPlayerIP);
    ServerPlayer* player = Lookup(key);
    if (!player || !room->IsPending(key)) {
        mLog.Print(kWarn, "answer for %s in room %u: no request", answer.mPlayerIP.GetString(), room->id);
        return;
    }
    room->pending.erase(std::remove(room->pending.begin(), room->pending.end(), key), room->pending.end());
    if (!accept || static_cast<int>(room->players.size()) >= room->capacity) {
        Reject(*player, room, answer);
        return;
    }
    const unsigned short id = room->id;
    LeaveRoom(*player);
    // Leaving may have closed rooms, not this one: its owner is not leaving.
    ServerRoom& joined = mRooms.at(id);
    joined.players.push_back(key);
    player->room = id;
    mLog.Print(kInfo, "'%s' joined room %u", player->name.c_str(), id);
    CServerGameRoomJoinRequestAccepted accepted;
    FillRoomHeader(accepted, joined, player);
    FillPlayerList(accepted, joined);
    SendToRoom(joined, accepted);
    mRoomListChanged = true;
}

void MpServer::Unjoin(ServerPlayer& player, const CGameRoomPacket& request) {
    auto found = mRooms.find(request.mGameRoomID);
    if (found == mRooms.end()) return;
    ServerRoom& room = found->second;
    const PeerKey self = KeyOf(player.address);
    const PeerKey about = KeyOf(request.mPlayerIP);
    // The owner may take another player out; anyone else only leaves.
    if (room.Owner() == self && about != self && room.Has(about)) {
        ServerPlayer* kicked = Lookup(about);
        if (!kicked) return;
        CServerGameRoomDeleted gone;
        FillRoomHeader(gone, room, kicked);
        Send(*kicked, gone);
        LeaveRoom(*kicked);
        return;
    }
    if (player.room == room.id) LeaveRoom(player);
}

void MpServer::ChangeRoomStatus(ServerPlayer& owner, CBitStream* payload) {
    CClientRequestChangeRoomStatus request;
    if (!request.UnpackThis(payload)) return;
    ServerRoom* room = OwnedRoom(owner, request.mGameRoomID);
    if (!room) return;
    room->status = request.mNewStatus;
    CServerGameRoomStatusChanged changed;
    FillRoomHeader(changed, *room, &owner);
    changed.mNewStatus = room->status;
    SendToRoom(*room, changed);
    mRoomListChanged = true;
}

void MpServer::LeaveRoom(ServerPlayer& player) {
    const unsigned short id = player.room;
    player.room = 0;
    auto found = mRooms.find(id);
    if (found == mRooms.end()) return;
    ServerRoom& room = found->second;
    const PeerKey key = KeyOf(player.address);
    if (room.Owner() == key) {
        DeleteRoom(id);
        return;
    }
    room.Drop(key);
    mLog.Print(kInfo, "'%s' left room %u", player.name.c_str(), id);
    CServerGameRoomPlayerLeft left;
    FillRoomHeader(left, room, &player);
    FillPlayerList(left, room);
    SendToRoom(room, left);
    mRoomListChanged = true;
}

void MpServer::DeleteRoom(unsigned short id) {
    auto found = mRooms.find(id);
    if (found == mRooms.end()) return;
    const ServerRoom room = found->second;
    mRooms.erase(found);
    mLog.Print(kInfo, "room %u '%s' closed", id, room.name.c_str());
    CServerGameRoomDeleted deleted;
    FillRoomHeader(deleted, room, Lookup(room.Owner()));
    for (PeerKey key : room.players) {
        ServerPlayer* member = Lookup(key);
        if (!member) continue;
        member->room = 0;
        Send(*member, deleted);
    }
    for (PeerKey key : room.pending)
        if (ServerPlayer* asking = Lookup(key)) Reject(*asking, nullptr, deleted);
    mRoomListChanged = true;
}
