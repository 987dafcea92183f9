#include "JOXExtensions/NetworkClient/CRoomModels.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"
#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "JOXExtensions/NetworkClient/CRoutedPackets.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kTag = "CRoomModels";

#define ROOM_LOG(text) engine::logPrint(engine::LogPriority::Debug, kTag, text ": %s %d", __FILE__, __LINE__)

CNetworkManager* Manager() { return CNetworkManager::sharedNetworkManager(); }

unsigned short MyRoomID() {
    const IGameRoomData* room = Manager()->GetMyRoom();
    return room ? room->GetID() : 0;
}

bool Send(CPacket* packet) { return Manager()->PackAndSend(packet, true, false) != 0; }

// A room request about `room`, from this player or about `player`.
template <typename Request>
bool SendRoomRequest(CGameRoomData* room, const CPlayerData* player = nullptr) {
    Request request;
    room->CopyGameRoomInfoToPacket(&request);
    if (player) {
        request.SetPlayerName(player->GetPlayerName());
        request.mPlayerIP = player->GetIP();
    } else {
        room->CopyMyNameAndIPToPacket(&request);
    }
    return Send(&request);
}

// The same for a room known only from a packet.
template <typename Request>
bool SendRoomRequest(const CGameRoomPacket* about, const char* playerName, const IPAddress& playerIP) {
    Request request;
    request.SetGameRoomName(about->mGameRoomName);
    request.mGameRoomID = about->mGameRoomID;
    request.mGameRoomType = about->mGameRoomType;
    request.SetPlayerName(playerName);
    request.mPlayerIP = playerIP;
    return Send(&request);
}

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The text is built from names the server sent: always arguments, never the format.
template <typename... Args>
std::string Format(const char* format, Args... args) {
    const int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, args...);
    text.resize(static_cast<size_t>(length));
    return text;
}

const char* MyName() {
    const CPlayerData* me = CNetworkPlayerData::GetMyData();
    return Printable(me ? me->GetPlayerName() : Manager()->GetMyPlayerName());
}

}  // namespace

// --- my game room -----------------------------------------------------------

CMyGameRoomModel::~CMyGameRoomModel() {
    // The manager must not keep a room that is gone.
    if (Manager()->GetMyRoom() == &mRoom) Manager()->SetMyRoom(nullptr);
}

bool CMyGameRoomModel::IsMine(const CGameRoomPacket* packet) const {
    return mRoom.GetID() != 0 && packet->mGameRoomID == mRoom.GetID();
}

void CMyGameRoomModel::BecomeMyRoom() {
    ROOM_LOG("Setting My room ");
    Manager()->SetMyRoom(&mRoom);
}

void CMyGameRoomModel::UpdateData() {
    if (CInviteModel* invite = FindClientModel<CInviteModel>(E_MODEL_INVITE))
        invite->VProcessCommand(CInviteModel::E_CMD_UPDATE);
    NotifyAll();
}

bool CMyGameRoomModel::AnswerWaiting(bool accept) {
    if (!mWaiting) return false;
    CPlayerData* waiting = mWaiting;
    mWaiting = nullptr;
    return accept ? SendRoomRequest<CClientResponseAddPlayer>(&mRoom, waiting)
                  : SendRoomRequest<CClientResponseRemovePlayer>(&mRoom, waiting);
}

int CMyGameRoomModel::VProcessCommand(int command) {
    switch (command) {
        case E_CMD_LEAVE: {
            if (mRoom.GetID() == 0) return 0;
            const bool queued = mRoom.IsOwner() ? SendRoomRequest<CClientRequestDeleteRoom>(&mRoom)
                                                : SendRoomRequest<CClientRequestUnjoinRoom>(&mRoom);
            mRoom.SetID(0);
            ROOM_LOG("My room NULL");
            Manager()->SetMyRoom(nullptr);
            UpdateData();
            ROOM_LOG("My room E_FUN_UNJOIN");
            if (CJoinGameRoomModel* join = FindClientModel<CJoinGameRoomModel>(E_MODEL_JOIN_GAMEROOM))
                join->VProcessCommand(CJoinGameRoomModel::E_CMD_FORGET_REQUEST);
            return queued ? 1 : 0;
        }
        case E_CMD_ACCEPT_WAITING: return AnswerWaiting(true) ? 1 : 0;
        case E_CMD_REJECT_WAITING: return AnswerWaiting(false) ? 1 : 0;
        default: return 0;
    }
}

int CMyGameRoomModel::VProcessCommand(int command, int index) {
    if (command != E_CMD_LEAVE || mRoom.GetID() == 0) return 0;
    CPlayerData* player = mRoom.GetPlayerList()->GetDataAt(index);
    if (!player) return 0;
    return SendRoomRequest<CClientRequestUnjoinRoom>(&mRoom, player) ? 1 : 0;
}

void CMyGameRoomModel::VHandlePacket(CPacket* packet) {
    if (!packet) return;
    switch (packet->mPacketID) {
        case SERVER_RESPONSE_NEW_ROOM_CREATED: OnRoomCreated(*static_cast<CServerGameRoomCreated*>(packet)); break;
        case SERVER_RESPONSE_JOIN_ROOM_REQUEST_ACCEPTED:
            OnJoinAccepted(*static_cast<CServerGameRoomJoinRequestAccepted*>(packet));
            break;
        case CLIENT_REQUEST_JOIN_ROOM: OnJoinRequest(*static_cast<CGameRoomPacket*>(packet)); break;
        case CLIENT_REQUEST_CANCEL_JOIN_REQUEST: OnJoinRequestCancelled(*static_cast<CGameRoomPacket*>(packet)); break;
        case SERVER_RESPONSE_PLAYER_LEFT: OnPlayerLeft(*static_cast<CServerGameRoomPlayerLeft*>(packet)); break;
        case SERVER_RESPONSE_ROOM_DELETED: OnRoomDeleted(*static_cast<CGameRoomPacket*>(packet)); break;
        case SERVER_RESPONSE_ROOM_STATUS_CHANGED:
            OnRoomStatusChanged(*static_cast<CServerGameRoomStatusChanged*>(packet));
            break;
        case SERVER_RESPONSE_PLAYER_NAME_CHANGED: OnPlayerNameChanged(); break;
        default: break;
    }
}

void CMyGameRoomModel::OnRoomCreated(CServerGameRoomCreated& created) {
    if (IsMine(&created)) {
        mRoom.CopyPlayerList(&created);
        UpdateData();
        return;
    }
    mRoom.CopyGameRoomInfoFromPacket(&created);
    mRoom.SetStatus(created.mRoomStatus);
    mRoom.CopyPlayerList(&created);
    mRoom.SetOwner(mRoom.GetPlayerList()->GetDataAt(0));
    // Before the update, so the invitations already leave out its players.
    BecomeMyRoom();
    UpdateData();
}

void CMyGameRoomModel::OnJoinAccepted(CServerGameRoomJoinRequestAccepted& accepted) {
    if (MyRoomID() != 0 && MyRoomID() == accepted.mGameRoomID) {
        mRoom.CopyGameRoomInfoFromPacket(&accepted);
        mRoom.CopyPlayerList(&accepted);
        mRoom.SetOwner(mRoom.GetPlayerList()->GetDataAt(0));
        BecomeMyRoom();
        UpdateData();
    } else {
        // Accepted into a room this player no longer wants.
        SendRoomRequest<CClientRequestUnjoinRoom>(&accepted, MyName(), Manager()->GetMyAddress());
    }
}

void CMyGameRoomModel::OnJoinRequest(CGameRoomPacket& request) {
    if (IsMine(&request)) {
        BecomeMyRoom();
        mWaiting = CNetworkPlayerData::CreatePlayer(&request.mPlayerIP, request.mPlayerName, nullptr);
        mRoom.SetLastWaitingPlayer(mWaiting);
    } else {
        SendRoomRequest<CClientResponseRemovePlayer>(&request, request.mPlayerName, request.mPlayerIP);
    }
    // Requests for this player's room are accepted as they come.
    AnswerWaiting(true);
}

void CMyGameRoomModel::OnJoinRequestCancelled(const CGameRoomPacket& cancel) {
    if (mWaiting && mWaiting->GetIP() == cancel.mPlayerIP) mWaiting = nullptr;
}

void CMyGameRoomModel::OnPlayerLeft(CServerGameRoomPlayerLeft& left) {
    if (!IsMine(&left)) return;
    CPlayerList* players = mRoom.GetPlayerList();
    mLastLeftIndex = players->Find(&left.mPlayerIP);
    mRoom.SetLastPlayerLeft(players->GetDataAt(mLastLeftIndex));
    mRoom.CopyPlayerList(&left);
    UpdateData();
}

void CMyGameRoomModel::OnRoomDeleted(const CGameRoomPacket& deleted) {
    if (MyRoomID() != 0 && MyRoomID() == deleted.mGameRoomID) {
        ROOM_LOG("My room NULL");
        Manager()->SetMyRoom(nullptr);
    }
    if (IsMine(&deleted)) {
        CNetworkPlayerData::SetDeletedGameRoomOwner(mRoom.GetOwner());
        mRoom.SetID(0);
        UpdateData();
    }
}

void CMyGameRoomModel::OnRoomStatusChanged(const CServerGameRoomStatusChanged& changed) {
    if (IsMine(&changed)) mRoom.SetStatus(changed.mNewStatus);
}

void CMyGameRoomModel::OnPlayerNameChanged() {
    if (mRoom.GetID() != 0) UpdateData();
}

// --- joinable rooms ---------------------------------------------------------

CJoinGameRoomModel::~CJoinGameRoomModel() {
    if (Manager()->GetMyRoom() == &mRequestedRoom) Manager()->SetMyRoom(nullptr);
}

void CJoinGameRoomModel::VAttach(IObserver* observer) {
    const bool first = GetObserverCount() == 0;
    CModel::VAttach(observer);
    if (first && GetObserverCount() == 1) Manager()->EnableService(kRoomService);
}

void CJoinGameRoomModel::VDettach(IObserver* observer) {
    const int before = GetObserverCount();
    CModel::VDettach(observer);
    if (before == 1 && GetObserverCount() == 0) {
        ForgetRooms();
        Manager()->DisableService(kRoomService);
    }
}

void CJoinGameRoomModel::ForgetRooms() {
    mJoinable.RemoveAll();
    mAllRooms.RemoveAll();
}

void CJoinGameRoomModel::UpdateData() {
    mJoinable.RemoveAll();
    const unsigned short mine = MyRoomID();
    for (int i = 0; i < mAllRooms.GetSize(); ++i) {
        CGameRoomData* room = mAllRooms.GetDataAt(i);
        if (room->GetStatus() != 1 || (mine != 0 && room->GetID() == mine)) continue;
        if (CNetworkPlayerData::IsMyProfile(room->GetOwner())) continue;
        mJoinable.PushBack(room);
    }
    NotifyAll();
}

void CJoinGameRoomModel::AddRooms(const CServerContainsGameRoomList* list) {
    if (list->mReplaceList) ForgetRooms();
    for (const CGameRoomInfo& info : list->mRooms) {
        if (info.mPlayerConnected < 1) continue;
        // A room announced again is updated in place, not listed twice.
        CGameRoomData* room = mAllRooms.Search(&info.mRoomID);
        const bool known = room != nullptr;
        if (!known) {
            if (mAllRooms.GetSize() >= kMaxRooms) break;
            room = mAllRooms.GetEmptyData();
            if (!room) PacketMemoryFull("_newGameRoomData->mName");
        }
        room->CopyGameRoomInfoFromList(info);
        if (!known) mAllRooms.PushBack(room);
    }
}

void CJoinGameRoomModel::SendJoinRequest(CGameRoomData* room) {
    mRequestedRoom.CopyRoom(*room);
    mRequestedRoomID = mRequestedRoom.GetID();
    ROOM_LOG("Setting My room ");
    Manager()->SetMyRoom(&mRequestedRoom);
    SendRoomRequest<CClientRequestJoinRoom>(&mRequestedRoom);
}

void CJoinGameRoomModel::ForgetRequest() {
    mRequestedRoomID = 0;
    mRequestedRoom.Free();
    ROOM_LOG("My room NULL");
    Manager()->SetMyRoom(nullptr);
    UpdateData();
}

int CJoinGameRoomModel::VProcessCommand(int command) {
    switch (command) {
        case E_CMD_CANCEL_JOIN:
            // The request is kept whatever became of the list it was made from.
            if (mRequestedRoomID == 0) return 0;
            SendRoomRequest<CClientRequestCancelJoinRequest>(&mRequestedRoom);
            ForgetRequest();
            return 1;
        case E_CMD_FORGET_REQUEST: ForgetRequest(); return 1;
        case E_CMD_JOIN_FROM_LAUNCH: {
            CGameLaunchData* launch = CAppManager::sharedAppManager()->GetGameLaunchData();
            if (launch->GetCurrentGameMode() != 5) return 0;
            const unsigned short id = launch->GetJoinGameRoomID();
            CGameRoomData* room = id != 0 ? mAllRooms.Search(&id) : nullptr;
            launch->ResetCurrentLaunchMode();
            if (!room) {
                mRequestedRoomID = 0;
                return 0;
            }
            SendJoinRequest(room);
            return 1;
        }
        default: return 0;
    }
}

int CJoinGameRoomModel::VProcessCommand(int command, int index) {
    if (command != E_CMD_JOIN) return 0;
    CGameRoomData* room = mJoinable.GetDataAt(index);
    if (!room) return 0;
    if (room->GetPlayerList()->GetIndexOf(CNetworkPlayerData::GetMyData()) >= 0) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "Already added to the room");
        return 0;
    }
    CMyGameRoomModel* mine = FindClientModel<CMyGameRoomModel>(E_MODEL_MY_GAMEROOM);
    if (mine && mine->GetMyGameRoom()->GetID() != 0 && mine->GetMyGameRoom()->IsOwner()) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "~~~~~~I am the owner");
        mine->VProcessCommand(CMyGameRoomModel::E_CMD_LEAVE);
    }
    // Leaving may have rebuilt the joinable list; the room object stays in the list of all rooms.
    SendJoinRequest(room);
    return 1;
}

void CJoinGameRoomModel::VHandlePacket(CPacket* packet) {
    if (!packet) return;
    switch (packet->mPacketID) {
        case SERVER_RESPONSE_CONTAINS_GAME_ROOM_LIST:
            AddRooms(static_cast<CServerContainsGameRoomList*>(packet));
            UpdateData();
            break;
        case SERVER_RESPONSE_JOIN_ROOM_REQUEST_ACCEPTED:
            if (mRequestedRoomID != 0 && static_cast<CGameRoomPacket*>(packet)->mGameRoomID == mRequestedRoomID)
                UpdateData();
            break;
        case SERVER_RESPONSE_JOIN_ROOM_REQUEST_REJECTED:
            engine::logPrint(engine::LogPriority::Debug, kTag, "Request rejected");
            if (mRequestedRoomID != 0 && static_cast<CGameRoomPacket*>(packet)->mGameRoomID == mRequestedRoomID) {
                ROOM_LOG("My room E_FUN_UNJOIN");
                VProcessCommand(E_CMD_FORGET_REQUEST);
            }
            break;
        case SERVER_RESPONSE_PLAYER_NAME_CHANGED: {
            const CNameChange& names = static_cast<CServerPlayerChanged*>(packet)->mNames;
            // The profile may have renamed the owner's record already.
            for (int i = 0; i < mAllRooms.GetSize(); ++i) {
                const CPlayerData* owner = mAllRooms.GetDataAt(i)->GetOwner();
                if (owner && (SameText(owner->GetPlayerName(), names.mOldName) ||
                              SameText(owner->GetPlayerName(), names.mNewName))) {
                    UpdateData();
                    break;
                }
            }
            break;
        }
        case SERVER_RESPONSE_PLAYER_PROFILES: UpdateData(); break;
        default: break;
    }
}

// --- invitations ------------------------------------------------------------

bool CInviteModel::VInit() {
    SetType(E_MODEL_INVITE);
    SetUpdateCallback(static_cast<UpdateCallback>(&CInviteModel::Update));
    UpdateData();
    return true;
}

void CInviteModel::Update() {
    const long long now = NowMs();
    for (int i = 0; i < mCandidates.GetSize(); ++i) {
        CCustomData* custom = mCandidates.GetDataAt(i)->GetCustomData();
        if (custom->mCountdown > 0 && now - custom->mTimeStamp > 1000) {
            custom->mTimeStamp = now;
            --custom->mCountdown;
        }
    }
}

void CInviteModel::UpdateData() {
    // Rebuilt in one pass each, with the hosts already listed in sets: a
    // profile packet must not cost the square of the players.
    std::vector<CPlayerData*> active;
    active.reserve(static_cast<size_t>(mCandidates.GetSize()));
    for (int i = 0; i < mCandidates.GetSize(); ++i) {
        CPlayerData* player = mCandidates.GetDataAt(i);
        if (!player->IsActive()) continue;
        player->AddRef();
        active.push_back(player);
    }
    mCandidates.RemoveAll();
    for (CPlayerData* player : active) {
        mCandidates.PushBack(player);
        player->ReleaseRef();
    }

    mInvites.RemoveAll();
    const CPlayerData* me = CNetworkPlayerData::GetMyData();
    std::unordered_set<unsigned> taken;
    if (auto* room = dynamic_cast<CGameRoomData*>(Manager()->GetMyRoom())) {
        CPlayerList* players = room->GetPlayerList();
        for (int i = 0; i < players->GetSize(); ++i) taken.insert(players->GetDataAt(i)->GetIP().host);
    }
    for (CPlayerData* player : active) {
        if (player == me || (me && player->GetIP() == me->GetIP())) continue;
        if (taken.insert(player->GetIP().host).second) mInvites.PushBack(player);
    }
    NotifyAll();
}

int CInviteModel::VProcessCommand(int command) {
    if (command != E_CMD_UPDATE) return 0;
    UpdateData();
    return 1;
}

int CInviteModel::VProcessCommand(int command, int index) {
    if (command != E_CMD_INVITE) return 0;
    const CPlayerData* player = mInvites.GetDataAt(index);
    if (!player) return 0;
    Invite(player);
    return 0;
}

void CInviteModel::Invite(const CPlayerData* player) {
    CNetworkManager* manager = Manager();
    const CNetworkConfig& config = manager->GetConfig();
    const char* appName = Printable(config.mApplicationName);
    const CPlayerData* me = CNetworkPlayerData::GetMyData();
    const char* myName = MyName();
    auto* room = dynamic_cast<CGameRoomData*>(manager->GetMyRoom());
    if (room && room->HasHost(player)) return;
    std::string message;
    if (!room || room->GetID() == 0)
        message = Format(" '%s' has invited to play '%s' ", myName, appName);
    else
        message = Format("%s at Seat No. %s has invited you to play %s in game room '%s' ", myName,
                         Printable(me ? me->GetSeatNo() : nullptr), appName,
                         room->IsOwner() ? myName : Printable(room->GetName()));

    CTickerMessageTimePacket ticker;
    ticker.mTickerType = 2;
    ticker.mTickerLife = 60;
    ticker.mNumTimeToDisplay = 1;
    ticker.mApp = static_cast<unsigned short>(config.mApplicationID);
    ticker.SetTickerMessage(message.c_str());
    engine::logPrint(engine::LogPriority::Debug, "CInviteModel", "Sending Message:%s", message.c_str());
    for (int i = 0; i < mCandidates.GetSize(); ++i) {
        CPlayerData* candidate = mCandidates.GetDataAt(i);
        // Another application of this device shares its host, but not its port.
        if (!SameHost(candidate, player) || candidate == me || (me && candidate->GetIP() == me->GetIP())) continue;
        IPAddress to = candidate->GetIP();
        manager->SendPacketToIP(&ticker, &to, false);
    }
}

void CInviteModel::Receive(const CClientRequestSendPacketToIP* envelope) {
    const auto* ticker = dynamic_cast<const CTickerMessageTimePacket*>(envelope->mInner.GetPacket());
    if (!ticker || ticker->mTickerType != kInvitationTicker) return;
    if (mReceived.size() >= kMaxReceivedInvitations) mReceived.pop_front();
    mReceived.push_back(CReceivedInvitation{envelope->mSenderIP, Printable(ticker->mTickerMessage)});
    ++mReceivedCount;
    NotifyAll();
}

void CInviteModel::VHandlePacket(CPacket* packet) {
    if (!packet) return;
    switch (packet->mPacketID) {
        case CLIENT_REQUEST_SEND_PACKET_TO_IP: Receive(static_cast<CClientRequestSendPacketToIP*>(packet)); break;
        case SERVER_RESPONSE_PLAYER_PROFILES: {
            mCandidates.RemoveAll();
            CPlayerList* all = CNetworkPlayerData::GetAllPlayer();
            for (int i = 0; i < all->GetSize(); ++i) {
                CPlayerData* player = all->GetDataAt(i);
                if (!player->IsActive()) continue;
                player->GetCustomData();
                mCandidates.PushBack(player);
            }
            UpdateData();
            break;
        }
        case SERVER_RESPONSE_PLAYER_NAME_CHANGED:
        case SERVER_RESPONSE_CONTAINS_GAME_ROOM_LIST:
        case SERVER_RESPONSE_ROOM_DELETED:
        case SERVER_RESPONSE_JOIN_ROOM_REQUEST_ACCEPTED:
        case SERVER_RESPONSE_PLAYER_LEFT: UpdateData(); break;
        default: break;
    }
}
