#include "JOXExtensions/NetworkClient/CPlayerData.h"

#include <cstdint>
#include <unordered_map>

#include "JOXExtensions/NetworkClient/PacketFields.h"
#include "engine/core/Log.h"

namespace {

CPlayerList& Registry() {
    static CPlayerList* registry = new CPlayerList();  // never destroyed, as the other singletons
    return *registry;
}

// The registry's players by address, so that finding one does not walk the
// list: a packet of profiles is then linear in its players.
std::unordered_map<std::uint64_t, CPlayerData*>& Index() {
    static auto* index = new std::unordered_map<std::uint64_t, CPlayerData*>();
    return *index;
}

CPlayerData& RoomOwner() {
    static CPlayerData* owner = new CPlayerData();
    return *owner;
}

CPlayerData* FindBy(const char* text, const char* (CPlayerData::*field)() const) {
    if (!text) return nullptr;
    CPlayerList& registry = Registry();
    for (int i = 0; i < registry.GetSize(); ++i) {
        CPlayerData* player = registry.GetDataAt(i);
        const char* value = (player->*field)();
        if (SameText(value, text)) return player;
    }
    return nullptr;
}

}  // namespace

CPlayerData* CNetworkPlayerData::sMyData = nullptr;

CPlayerData::~CPlayerData() {
    FreePacketString(&mPlayerName);
    FreePacketString(&mSeatNo);
}

void CPlayerData::Free() {
    mActive = false;
    mCustomData.reset();
}

void CPlayerData::Load() {
    Free();
    FreePacketString(&mPlayerName);
    FreePacketString(&mSeatNo);
    mAddress = IPAddress();
    mAvatarID = 0;
    mActive = true;
}

void CPlayerData::SetPlayerName(const char* name) { SetPacketString(&mPlayerName, name, "mPlayerName"); }
void CPlayerData::SetSeatNo(const char* seat) { SetPacketString(&mSeatNo, seat, "mSeatNo"); }

CCustomData* CPlayerData::GetCustomData() {
    if (!mCustomData) mCustomData.reset(new (std::nothrow) CCustomData());
    if (!mCustomData) PacketMemoryFull("mCustomData");
    return mCustomData.get();
}

void CPlayerData::CopyPlayerData(const CPlayerData* other) {
    if (!other || other == this) return;
    SetPlayerName(other->mPlayerName);
    SetSeatNo(other->mSeatNo);
    mAvatarID = other->mAvatarID;
    mAddress = other->mAddress;
    mActive = false;
}

CPlayerData* CNetworkPlayerData::GetPlayerData(const IPAddress* address) {
    if (!address) return nullptr;
    auto found = Index().find(address->GetKey());
    return found == Index().end() ? nullptr : found->second;
}

CPlayerData* CNetworkPlayerData::CreatePlayer(const IPAddress* address, const char* name, const char* seat, int avatar,
                                              const char*) {
    if (!address) return nullptr;
    CPlayerData* player = GetPlayerData(address);
    if (!player) {
        if (Registry().GetSize() >= kMaxKnownPlayers) {
            engine::logPrint(engine::LogPriority::Warn, "CNetworkPlayerData", "Too many players, %s dropped",
                             address->GetString());
            return nullptr;
        }
        // The pool grows by half again when full; grown one at a time, each
        // new player would walk the whole pool for a free record.
        CPlayerList& registry = Registry();
        if (registry.GetSize() >= registry.GetPoolSize())
            registry.ReserveData(registry.GetPoolSize() + registry.GetPoolSize() / 2 + 16);
        player = registry.GetEmptyData();
        if (!player) PacketMemoryFull("mPlayerName");
        player->SetIP(*address);
        registry.PushBack(player);
        Index()[address->GetKey()] = player;
    }
    player->SetActive(address->port != 0);
    if (name) player->SetPlayerName(name);
    if (seat) player->SetSeatNo(seat);
    if (avatar) player->SetAvatarID(static_cast<unsigned>(avatar));
    return player;
}

CPlayerList* CNetworkPlayerData::GetAllPlayer() { return &Registry(); }

void CNetworkPlayerData::SetMyPlayerData(CPlayerData* player) {
    if (player == sMyData) return;
    if (player) player->AddRef();
    if (sMyData) sMyData->ReleaseRef();
    sMyData = player;
}

void CNetworkPlayerData::ChangePlayerName(const IPAddress* address, const char* name) {
    if (CPlayerData* player = CreatePlayer(address, nullptr, nullptr)) player->SetPlayerName(name);
}

CPlayerData* CNetworkPlayerData::GetPlayerBySeatNo(const char* seat) { return FindBy(seat, &CPlayerData::GetSeatNo); }
CPlayerData* CNetworkPlayerData::GetPlayerByName(const char* name) { return FindBy(name, &CPlayerData::GetPlayerName); }

void CNetworkPlayerData::RemovePlayer(const IPAddress* address) {
    CPlayerData* player = GetPlayerData(address);
    if (!player) return;
    player->SetActive(false);
    Index().erase(address->GetKey());
    Registry().Remove(player);
}

void CNetworkPlayerData::MovePlayer(CPlayerData* player, const IPAddress& address) {
    if (!player) return;
    auto found = Index().find(player->GetIP().GetKey());
    const bool listed = found != Index().end() && found->second == player;
    if (listed) Index().erase(found);
    player->SetIP(address);
    if (listed) Index()[address.GetKey()] = player;
}

void CNetworkPlayerData::SetDeletedGameRoomOwner(const CPlayerData* owner) { RoomOwner().CopyPlayerData(owner); }
CPlayerData* CNetworkPlayerData::GetDeletedGameRoomOwner() { return &RoomOwner(); }

void CNetworkPlayerData::UpdateAllPlayerNames(const char* oldName, const char* newName) {
    if (!oldName || !newName) return;
    CPlayerList& registry = Registry();
    for (int i = 0; i < registry.GetSize(); ++i) {
        CPlayerData* player = registry.GetDataAt(i);
        if (SameText(player->GetPlayerName(), oldName)) player->SetPlayerName(newName);
    }
}

void CNetworkPlayerData::ResetForTesting() {
    SetMyPlayerData(nullptr);
    Registry().RemoveAll();
    Index().clear();
    RoomOwner().Load();
}
