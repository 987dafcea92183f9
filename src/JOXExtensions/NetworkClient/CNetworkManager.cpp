#include "JOXExtensions/NetworkClient/CNetworkManager.h"

#include <arpa/inet.h>

#include <memory>
#include <new>

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/NetworkClient/CAppManager.h"
#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"
#include "JOXExtensions/NetworkClient/CLoader.h"
#include "JOXExtensions/NetworkClient/CProfileModels.h"
#include "JOXExtensions/NetworkClient/CRoutedPackets.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"
#include "JOXExtensions/NetworkClient/IGameRoomData.h"
#include "JOXExtensions/NetworkClient/PacketFactory.h"
#include "JOXExtensions/NetworkClient/PacketFields.h"
#include "engine/core/Log.h"
#include "net/transport/CNetSetting.h"

namespace {

constexpr const char* kTag = "CNetworkManager";
constexpr const char* kRegistrationPlayerName = "1A";
constexpr int kRegistrationAvatarID = 50;
constexpr unsigned short kHighScoreTopN = 20;
constexpr unsigned char kNewRoomType = 1;

constexpr engine::LogPriority kDebug = engine::LogPriority::Debug;
constexpr engine::LogPriority kWarn = engine::LogPriority::Warn;

// Ids decoded into packet objects for the models and the running screen.
bool IsDecodedID(int id) {
    switch (id) {
        case COMMON_CHAT_DATA:
        case CLIENT_REQUEST_JOIN_ROOM:
        case CLIENT_REQUEST_CANCEL_JOIN_REQUEST:
        case CLIENT_REQUEST_SEND_PACKET_TO_IP:
        case SERVER_RESPONSE_APP_REGISTRATION_DONE:
        case SERVER_RESPONSE_PLAYER_CHANGE_NAME_REQUEST_REJECTED:
        case SERVER_RESPONSE_PLAYER_NAME_CHANGED:
        case SERVER_RESPONSE_SCORE_SUBMITTED:
        case SERVER_RESPONSE_CONTAINS_GAME_ROOM_LIST:
        case SERVER_RESPONSE_CONTAINS_GAME_HIGH_SCORE_FOR_TOP_N:
        case SERVER_RESPONSE_CHAT_HISTORY:
        case SERVER_RESPONSE_NEW_ROOM_CREATED:
        case SERVER_RESPONSE_ROOM_DELETED:
        case SERVER_RESPONSE_ROOM_STATUS_CHANGED:
        case SERVER_RESPONSE_JOIN_ROOM_REQUEST_ACCEPTED:
        case SERVER_RESPONSE_JOIN_ROOM_REQUEST_REJECTED:
        case SERVER_RESPONSE_PLAYER_LEFT:
        case SERVER_RESPONSE_ROOM_DETAIL:
        case SERVER_RESPONSE_PLAYER_PROFILES:
        case SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE:
        case SERVER_RESPONSE_HIGH_SCORE_AND_UNLOCK_LEVEL:
        case kCommunicationPortPacketID: return true;
        default: return false;
    }
}

// Answers that change the manager's own state.
bool IsManagerID(int id) {
    switch (id) {
        case SERVER_RESPONSE_APP_REGISTRATION_DONE:
        case SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE:
        case SERVER_RESPONSE_HIGH_SCORE_AND_UNLOCK_LEVEL:
        case kCommunicationPortPacketID:
        case SERVER_RESPONSE_VERSION_REGISTER_FAILED: return true;
        default: return false;
    }
}

// The local ports GamePortNumber to GamePortNumber + 10, cut to the ports there are.
CAppPorts GamePorts(int low) {
    const auto clamp = [](int port) { return static_cast<unsigned short>(port < 0 ? 0 : port > 65535 ? 65535 : port); };
    CAppPorts ports;
    ports.SetPorts(clamp(low), clamp(low + 10));
    return ports;
}

bool SetIP(IPAddress* address, const char* text, int port) {
    return text && address->Set(text, static_cast<unsigned short>(port));
}

}  // namespace

CNetworkManager* CNetworkManager::sharedNetworkManager() {
    static CNetworkManager* instance = new CNetworkManager();
    return instance;
}

CNetworkManager::CNetworkManager() { BaseScene::SetNetworkPump(this); }

CNetworkManager::~CNetworkManager() {
    if (BaseScene::GetNetworkPump() == this) BaseScene::SetNetworkPump(nullptr);
    FreeME();
    SetHighScore(nullptr);
    FreePacketString(&mMyPlayerName);
}

bool CNetworkManager::Init() {
    ReadMultiplayerConfig();
    if (!mConfig.mMultiPlayer) return true;

    CNetSetting setting;
    setting.mPorts = GamePorts(mConfig.mGamePortNumber);
    setting.mPacketSize = static_cast<unsigned>(mConfig.mPacketSize);
    setting.mSelectTimeOut = static_cast<unsigned>(mConfig.mTimeOut);
    setting.mReceivingThread = mConfig.mReceiverThread;
    setting.mSendingThread = mConfig.mSenderThread;
    setting.mPingPacketTimeOut = static_cast<unsigned>(mConfig.mPingTimeOut);
    setting.mPingPacketRetry = static_cast<unsigned short>(mConfig.mPingRetry);
    setting.mLatency = static_cast<unsigned>(mConfig.mLatency);
    setting.mReliablePacketRetry = static_cast<unsigned short>(mConfig.mReliablePacketRetry);
    setting.mReliablePacketDelay = static_cast<unsigned>(mConfig.mReliablePacketDelay);
    IPAddress local;
    if (mConfig.mLocalIP && local.Set(mConfig.mLocalIP, 0)) setting.mBindHost = local.host;

    // An address that does not read counts as missing.
    if (mUseSecondaryServer) {
        if (!SetIP(&setting.mServerAddress, mConfig.mSecondaryServerIP, mConfig.mServerPortNumber)) {
            engine::logPrint(kDebug, kTag, "Secondary ip NULL");
            return false;
        }
    } else if (!SetIP(&setting.mServerAddress, mConfig.mPrimaryServerIP, mConfig.mServerPortNumber)) {
        engine::logPrint(kDebug, kTag, "PrimaryServerIp is NULL");
    }

    if (!mCore.Init(&setting)) {
        engine::logPrint(kDebug, kTag, "CNetClient::Failed to initalize the network");
        if (mUseSecondaryServer) return true;
        mUseSecondaryServer = true;
        return Init();
    }

    SetNetworkStatus(E_NETWORK_STARTED, true);
    CVersion version(1, 1, 0);
    RegisterApp(version);
    mCore.RegisterPing(mCore.GetServerAddress());
    mServerAddress = *mCore.GetServerAddress();
    mGameAddress = mServerAddress;
    return true;
}

void CNetworkManager::SetNetworkStatus(unsigned bits, bool on) {
    if (on)
        mNetworkStatus |= bits;
    else
        mNetworkStatus &= ~bits;
}

unsigned CNetworkManager::Push(CPacket* packet, EPacketType type, const IPAddress* to) {
    mSendStream.Reset();
    packet->mAppID = static_cast<unsigned short>(mConfig.mApplicationID);
    if (!packet->PackThis(&mSendStream)) {
        engine::logPrint(kDebug, kTag, "Pack failed for packet:%d", packet->mPacketID);
        return 0;
    }
    return mCore.PushPacket(type, false, &mSendStream, to);
}

void CNetworkManager::RegisterApp(CVersion& version) {
    if (!GetNetworkStatus(E_NETWORK_STARTED)) return;
    CClientRegisterAppAvatar packet;
    packet.mClientVersion.SetVersion(&version);
    packet.SetServerIP(mConfig.mPrimaryServerIP);
    packet.mAvatarID = kRegistrationAvatarID;
    packet.SetAppName(mConfig.mApplicationName);
    packet.SetPlayerName(kRegistrationPlayerName);
    packet.mPortRange = GamePorts(mConfig.mGamePortNumber);
    packet.PrintPacketContents();
    Push(&packet, PACKET_TYPE_RELIABLE, nullptr);
}

void CNetworkManager::DeRegisterApp() {
    if (!GetNetworkStatus(E_NETWORK_REGISTERED)) return;
    CClientDeRegApp packet;
    Push(&packet, PACKET_TYPE_QUICK_RELIABLE, nullptr);
}

void CNetworkManager::RegisterService() {
    CClientRegisterService others;
    others.AllocateMemory(1);
    others.mServices[0].mServiceID = 9;
    others.mNotifyFromOthers = true;
    PackAndSend(&others, true, false);

    static const int kOwnServices[] = {5, 6, 2, 3};
    CClientRegisterService own;
    own.AllocateMemory(4);
    for (int i = 0; i < 4; ++i) own.mServices[i].mServiceID = kOwnServices[i];
    own.mNotifyFromOthers = false;
    PackAndSend(&own, true, false);
}

void CNetworkManager::EnableService(int serviceID) { SwitchService(serviceID, true); }

void CNetworkManager::DisableService(int serviceID) { SwitchService(serviceID, false); }

void CNetworkManager::SwitchService(int serviceID, bool enable) {
    CClientUpdateRegisterService packet;
    packet.AllocateMemory(1);
    packet.mServices[0].mServiceID = serviceID;
    packet.mServices[0].mEnable = enable;
    PackAndSend(&packet, true, false);
}

unsigned CNetworkManager::PackAndSend(CPacket* packet, bool reliable, bool gameData) {
    if (!packet || !GetNetworkStatus(E_NETWORK_REGISTERED)) return 0;
    engine::logPrint(kDebug, kTag, "%s", gameData ? "Game Data Packet" : "Server Packet");
    const IPAddress* to = gameData ? &mGameAddress : &mServerAddress;
    const unsigned id = Push(packet, reliable ? PACKET_TYPE_RELIABLE : PACKET_TYPE_NON_RELIABLE, to);
    if (id == 0) engine::logPrint(kDebug, kTag, "Push Packet Failed for packet:%d", packet->mPacketID);
    engine::logPrint(kDebug, kTag, "PACKET SEND %s", GetAppPacketIDName(packet->mPacketID));
    return id;
}

bool CNetworkManager::SendPacketToIP(CPacket* packet, IPAddress* to, bool) {
    if (!packet || !to || !GetNetworkStatus(E_NETWORK_REGISTERED)) return false;
    CClientRequestSendPacketToIP wrapper;
    wrapper.mSenderIP = mMyAddress;
    wrapper.mReceiverIP = *to;
    packet->mAppID = static_cast<unsigned short>(mConfig.mApplicationID);
    wrapper.mInner.SetPacket(packet);
    return PackAndSend(&wrapper, true, false) != 0;
}

bool CNetworkManager::SendGameRoomPacket(CPacket* packet, bool reliable, IPAddress* to) {
    if (!packet) {
        engine::logPrint(kDebug, kTag, "Can't send NULL packet");
        return false;
    }
    CLoader* loader = CAppManager::sharedAppManager()->GetLoader();
    if (!loader || !loader->FindModel(E_MODEL_MY_GAMEROOM) || !mMyRoom) return false;
    CGameRoomPacketToRoute route;
    mMyRoom->CopyGameRoomInfoToPacket(&route);
    mMyRoom->CopyMyNameAndIPToPacket(&route);
    if (to) route.mReceiverIP = *to;
    packet->mAppID = static_cast<unsigned short>(mConfig.mApplicationID);
    route.mInner.SetPacket(packet);
    return PackAndSend(&route, reliable, true) != 0;
}

void CNetworkManager::SetGameStatus(int status) {
    CGameStatusPacket packet;
    packet.mGameStatus = status;
    SendGameRoomPacket(&packet, true, nullptr);
}

bool CNetworkManager::CreateNewRoom() {
    if (!GetNetworkStatus(E_NETWORK_REGISTERED)) return false;
    CClientRequestNewRoom packet;
    packet.SetGameRoomName(mMyPlayerName);
    packet.SetPlayerName(mMyPlayerName);
    packet.mGameRoomType = kNewRoomType;
    packet.mMaxPlayers = static_cast<unsigned short>(mConfig.mMaxPlayers);
    packet.mMinPlayers = static_cast<unsigned short>(mConfig.mMinPlayers);
    packet.mMoveOwner = false;
    packet.mPlayerIP = mMyAddress;
    return PackAndSend(&packet, true, false) != 0;
}

bool CNetworkManager::SetGameRoomStatus(unsigned char status) {
    if (!mMyRoom) return false;
    CClientRequestChangeRoomStatus packet;
    packet.mNewStatus = status;
    mMyRoom->CopyGameRoomInfoToPacket(&packet);
    mMyRoom->CopyMyNameAndIPToPacket(&packet);
    return PackAndSend(&packet, true, false) != 0;
}

void CNetworkManager::SubmitScore(unsigned score, unsigned short level) {
    UpdateScore(score, level);
    if (!GetNetworkStatus(E_NETWORK_REGISTERED)) return;
    CClientRequestUpdateHighScoreAndUnlockLevel update;
    update.AllocateMemory(1);
    update.mScores[0].mAppID = static_cast<unsigned short>(mConfig.mApplicationID);
    update.mScores[0].mScore = score;
    update.mScores[0].mUnlockLevel = level;
    PackAndSend(&update, true, false);

    CClientGetGameHighScoreForTopN table;
    table.mTopN = kHighScoreTopN;
    PackAndSend(&table, true, false);
}

void CNetworkManager::UpdateScore(unsigned score, unsigned short level) {
    mMyHighScore = score;
    mMyUnlockLevel = level;
}

void CNetworkManager::SetHighScore(CContainer<CHighScore, int>* table) {
    delete mHighScore;
    mHighScore = nullptr;
    if (!table) return;
    // The entries are shared: each list holds its own reference.
    mHighScore = new CContainer<CHighScore, int>();
    for (int i = 0; i < table->GetSize(); ++i) mHighScore->PushBack(table->GetDataAt(i));
}

void CNetworkManager::GetHighScoreAndUnlockLevel(unsigned* score, unsigned short* level) const {
    if (score) *score = mMyHighScore;
    if (level) *level = mMyUnlockLevel;
}

void CNetworkManager::Update() {
    if (!GetNetworkStatus(E_NETWORK_STARTED)) return;
    mCore.Process();
    if (!mCore.PollPacket(&mCurrentPacket)) return;
    const EPacketType type = mCurrentPacket.mType;
    switch (type) {
        case PACKET_TYPE_RELIABLE:
        case PACKET_TYPE_NON_RELIABLE:
            if (mCurrentPacket.GetPayloadSize() > 0) DecodePacket();
            break;
        case PACKET_TYPE_PING_FAILED:
            // Any peer may ask to be watched; only the server's silence loses the connection.
            if (mCurrentPacket.mAddress != mServerAddress) {
                engine::logPrint(kWarn, kTag, "Ping failure of %s ignored, not the server",
                                 mCurrentPacket.mAddress.GetString());
                break;
            }
            CAppManager::sharedAppManager()->HandleReceivedPacket(type, &mCurrentPacket, nullptr);
            SetNetworkStatus(E_NETWORK_REGISTERED, false);
            SetNetworkStatus(E_NETWORK_LOST, true);
            break;
        case PACKET_TYPE_SENDING_FAILED:
            if (mUseSecondaryServer) {
                SetNetworkStatus(E_NETWORK_REGISTERED, false);
                SetNetworkStatus(E_NETWORK_LOST, true);
            }
            break;
        default: CAppManager::sharedAppManager()->HandleReceivedPacket(type, &mCurrentPacket, nullptr); break;
    }
}

bool CNetworkManager::FromServer(const IPAddress& sender) const {
    return mServerAddress.host != 0 && (sender == mServerAddress || sender == mGameAddress);
}

void CNetworkManager::DecodePacket() {
    CBitStream* payload = &mCurrentPacket.mStream;
    CPacket header(0);
    payload->SetBytePosition(0);
    const bool headerRead = header.CPacket::UnpackThis(payload);
    payload->SetBytePosition(0);
    if (!headerRead) {
        engine::logPrint(kWarn, kTag, "Dropped a packet too short for its header from %s",
                         mCurrentPacket.mAddress.GetString());
        return;
    }
    const int id = header.mPacketID;
    // Anyone may reach the client's port, but every packet the client
    // expects, game data included, comes by way of the server.
    if (!FromServer(mCurrentPacket.mAddress)) {
        engine::logPrint(kWarn, kTag, "Dropped packet %d from %s, not the server", id,
                         mCurrentPacket.mAddress.GetString());
        return;
    }

    const bool decoded = IsDecodedID(id);
    if (decoded || IsManagerID(id)) {
        std::unique_ptr<CPacket> packet(CreatePacket(id));
        std::unique_ptr<CPacket> inner;
        if (!packet || !packet->UnpackThis(payload) ||
            (id == CLIENT_REQUEST_SEND_PACKET_TO_IP &&
             !OpenEnvelope(static_cast<CClientRequestSendPacketToIP*>(packet.get()), payload, &inner))) {
            // A packet read short must not be acted on.
            engine::logPrint(kWarn, kTag, "Dropped packet %d from %s, not read whole", id,
                             mCurrentPacket.mAddress.GetString());
            payload->SetBytePosition(0);
            return;
        }
        HandleServerPacket(packet.get());
        if (decoded) {
            packet->PrintPacketContents();
            Notify(packet.get());
            CAppManager::sharedAppManager()->CanHandlePacket(packet.get());
            return;
        }
    }

    payload->SetBytePosition(0);
    Notify(&mCurrentPacket, &header);
    payload->SetBytePosition(0);
    CAppManager::sharedAppManager()->HandleReceivedPacket(mCurrentPacket.mType, &mCurrentPacket, &header);
}

bool CNetworkManager::OpenEnvelope(CClientRequestSendPacketToIP* envelope, CBitStream* payload,
                                   std::unique_ptr<CPacket>* inner) {
    // Id 1 is both the chat line and the ticker; one player is only ever
    // sent tickers (invitations), so inside an envelope it is a ticker.
    const int innerID = envelope->mInner.mPacketID;
    if (innerID == COMMON_CHAT_DATA) {
        inner->reset(new (std::nothrow) CTickerMessageTimePacket());
        if (!*inner) PacketMemoryFull("_receivedPacket");
    } else {
        inner->reset(CreatePacket(innerID));
    }
    if (!*inner) return true;
    if (!(*inner)->UnpackThis(payload)) return false;
    envelope->mInner.SetPacket(inner->get());
    return true;
}

void CNetworkManager::HandleServerPacket(CPacket* packet) {
    switch (packet->mPacketID) {
        case SERVER_RESPONSE_APP_REGISTRATION_DONE: {
            engine::logPrint(kDebug, kTag, "Registration done.");
            mMyAddress = static_cast<CServerAppRegDone*>(packet)->mIP;
            SetNetworkStatus(E_NETWORK_REGISTERED, true);
            RegisterService();
            mCore.RegisterPing(&mServerAddress);
            break;
        }
        case SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE: {
            engine::logPrint(kDebug, kTag, "Registration done.");
            auto* done = static_cast<CServerAvtAppRegDone*>(packet);
            mMyAddress = done->mIP;
            SetNetworkStatus(E_NETWORK_REGISTERED, true);
            RegisterService();
            UpdateScore(done->mHighScore, done->mUnlockLevel);
            break;
        }
        case SERVER_RESPONSE_HIGH_SCORE_AND_UNLOCK_LEVEL: {
            auto* score = static_cast<CServerResponseMyHighScoreAndUnlockLevel*>(packet);
            UpdateScore(score->mScore, score->mUnlockLevel);
            break;
        }
        case kCommunicationPortPacketID:
            mGameAddress.host = mServerAddress.host;
            mGameAddress.port = htons(static_cast<CServerResonseCommunicationPortNumbers*>(packet)->mPort);
            break;
        case SERVER_RESPONSE_VERSION_REGISTER_FAILED:
            engine::logPrint(kDebug, kTag, "%s", Printable(static_cast<CServerAppRegFailed*>(packet)->mReason));
            break;
        default: break;
    }
}

void CNetworkManager::Register(CModel* model) {
    if (model && mModels.GetIndexOf(model) < 0) mModels.PushBack(model);
}

void CNetworkManager::DeRegister(CModel* model) { mModels.Remove(model); }

void CNetworkManager::Notify(CPacket* packet) {
    for (int i = 0; i < mModels.GetSize(); ++i) mModels.GetDataAt(i)->VHandlePacket(packet);
}

void CNetworkManager::Notify(CReceivedPacket* received, CPacket* header) {
    for (int i = 0; i < mModels.GetSize(); ++i) mModels.GetDataAt(i)->VHandleReceivedPacket(received, header);
}

void CNetworkManager::SetMyPlayerName(const char* name) { SetPacketString(&mMyPlayerName, name, "mPlayerName"); }

void CNetworkManager::LoadModels() {
    CLoader* loader = CAppManager::sharedAppManager()->GetLoader();
    if (!loader) return;
    static const int kTypes[] = {E_MODEL_PROFILE,    E_MODEL_MY_GAMEROOM, E_MODEL_JOIN_GAMEROOM,
                                 E_MODEL_HIGH_SCORE, E_MODEL_GLOBAL_CHAT, E_MODEL_INVITE};
    for (int type : kTypes) loader->VLoadModel(type);
}

void CNetworkManager::FreeME() {
    mModels.RemoveAll();
    mCore.Close();
}

void CNetworkManager::ResetForTesting() {
    FreeME();
    mUseSecondaryServer = false;
    mMyHighScore = 0;
    SetHighScore(nullptr);
    mMyUnlockLevel = 0;
    mMyRoom = nullptr;
    mNetworkStatus = 0;
    mMyAddress = IPAddress();
    mServerAddress = IPAddress();
    mGameAddress = IPAddress();
    mConfig.Reset();
    FreePacketString(&mMyPlayerName);
    mExternalStorageRoot = "/sdcard";
    BaseScene::SetNetworkPump(this);
}
