#include "JOXExtensions/NetworkClient/CGameRoomData.h"

#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"
#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "JOXExtensions/NetworkClient/CRoomModels.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/PacketFields.h"
#include "engine/core/Log.h"

void CopyMyNameAndIP(CGameRoomPacket* packet) {
    if (!packet) return;
    CNetworkManager* manager = CNetworkManager::sharedNetworkManager();
    const CPlayerData* me = CNetworkPlayerData::GetMyData();
    packet->SetPlayerName(me ? me->GetPlayerName() : manager->GetMyPlayerName());
    packet->mPlayerIP = manager->GetMyAddress();
}

CGameRoomData::~CGameRoomData() {
    SetOwner(nullptr);
    FreePacketString(&mName);
}

void CGameRoomData::SetOwner(CPlayerData* owner) {
    if (owner == mOwner) return;
    if (owner) owner->AddRef();
    if (mOwner) {
        // Back to the pool's reference alone: blank, free to hand out again.
        const unsigned left = mOwner->ReleaseRef();
        if (left == 1) mOwner->Free();
        if (left == 0) delete mOwner;
    }
    mOwner = owner;
}

void CGameRoomData::CopyRoom(CGameRoomData& other) {
    if (&other == this) return;
    SetName(other.mName);
    mRoomStatus = other.mRoomStatus;
    mRoomID = other.mRoomID;
    mRoomType = other.mRoomType;
    SetOwner(other.mOwner);
    mPlayers.RemoveAll();
    for (int i = 0; i < other.mPlayers.GetSize(); ++i) mPlayers.PushBack(other.mPlayers.GetDataAt(i));
    mLastPlayerLeft.CopyPlayerData(&other.mLastPlayerLeft);
    mLastWaitingPlayer.CopyPlayerData(&other.mLastWaitingPlayer);
    mCapacity = other.mCapacity;
    mPlayersConnected = other.mPlayersConnected;
    mMyIndex = other.mMyIndex;
}

void CGameRoomData::Free() {
    FreePacketString(&mName);
    mRoomStatus = 0;
    mRoomID = 0;
    mRoomType = 0;
    SetOwner(nullptr);
    mPlayers.RemoveAll();
    mLastPlayerLeft.Load();
    mLastWaitingPlayer.Load();
    mCapacity = 0;
    mPlayersConnected = 0;
    mMyIndex = -1;
}

void CGameRoomData::SetName(const char* name) { SetPacketString(&mName, name, "mName"); }

bool CGameRoomData::HasHost(const CPlayerData* player) const {
    for (int i = 0; i < mPlayers.GetSize(); ++i)
        if (SameHost(mPlayers.GetDataAt(i), player)) return true;
    return false;
}

void CGameRoomData::CopyGameRoomInfoToPacket(CGameRoomPacket* packet) {
    if (!packet) return;
    packet->SetGameRoomName(mName);
    packet->mGameRoomID = mRoomID;
    packet->mGameRoomType = mRoomType;
}

void CGameRoomData::CopyMyNameAndIPToPacket(CGameRoomPacket* packet) { CopyMyNameAndIP(packet); }

void CGameRoomData::CopyGameRoomInfoFromPacket(const CGameRoomPacket* packet) {
    if (!packet) return;
    SetName(packet->mGameRoomName);
    mRoomID = packet->mGameRoomID;
    mRoomType = packet->mGameRoomType;
    mCapacity = CNetworkManager::sharedNetworkManager()->GetConfig().mMaxPlayers;
}

void CGameRoomData::CopyGameRoomInfoFromList(const CGameRoomInfo& info) {
    SetName(info.mRoomName);
    mRoomID = info.mRoomID;
    mCapacity = CNetworkManager::sharedNetworkManager()->GetConfig().mMaxPlayers;
    CPlayerData* owner = CNetworkPlayerData::GetPlayerData(&info.mOwnerIP);
    SetOwner(owner ? owner : CNetworkPlayerData::CreatePlayer(&info.mOwnerIP, info.mOwnerName, info.mOwnerSeatNo));
    mRoomType = info.mRoomType;
    mRoomStatus = info.mRoomStatus;
    mPlayersConnected = info.mPlayerConnected;
}

void CGameRoomData::CopyPlayerList(const CServerGameRoomPlayerList* packet) {
    if (!packet) return;
    if (packet->mReplaceList) mPlayers.RemoveAll();
    for (const CRoomPlayerInfo& entry : packet->mPlayers) {
        CPlayerData* player = CNetworkPlayerData::CreatePlayer(&entry.mIP, entry.mPlayerName, entry.mSeatNo);
        // A list sent in parts may repeat a player; each is listed once.
        if (!player || mPlayers.GetIndexOf(player) >= 0 || mPlayers.GetSize() >= kMaxListedPlayers) continue;
        mPlayers.PushBack(player);
    }
    mMyIndex = mPlayers.GetIndexOf(CNetworkPlayerData::GetMyData());
    mPlayersConnected = mPlayers.GetSize();
}

void CGameRoomData::LeaveRoom() {
    engine::logPrint(engine::LogPriority::Debug, "CGameRoomData", "My room E_FUN_UNJOIN: %s %d", __FILE__, __LINE__);
    if (CMyGameRoomModel* model = FindClientModel<CMyGameRoomModel>(E_MODEL_MY_GAMEROOM))
        model->VProcessCommand(CMyGameRoomModel::E_CMD_LEAVE);
}
