#include "JOXExtensions/NetworkClient/CAppManager.h"

#include <sys/time.h>

#include <cstdlib>

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/NetworkClient/CLoader.h"
#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

constexpr const char* kTag = "CAppManager";

// The running screen's layer, or null.
BaseScene* RunningLayer() {
    engine::Scene* screen = engine::Director::getInstance()->getRunningScene();
    return screen ? dynamic_cast<BaseScene*>(screen->getChildByTag(SceneLayerTag)) : nullptr;
}

}  // namespace

CAppManager* CAppManager::sharedAppManager() {
    static CAppManager* instance = new CAppManager();
    return instance;
}

CAppManager::CAppManager() {
    timeval now{};
    gettimeofday(&now, nullptr);
    srand48(static_cast<long>(now.tv_sec + now.tv_usec));
}

CAppManager::~CAppManager() {
    CNetworkManager* manager = CNetworkManager::sharedNetworkManager();
    manager->DeRegisterApp();
    engine::logPrint(engine::LogPriority::Debug, kTag, "Application DeRegister");
    delete mLoader;
    mLoader = nullptr;
    engine::logPrint(engine::LogPriority::Debug, kTag, "Loader Deleted.");
    manager->FreeME();
}

void CAppManager::Init(CLoader* loader) {
    mLoader = loader;
    CNetworkManager::sharedNetworkManager()->LoadModels();
}

bool CAppManager::InitNetworkManager() {
    CNetworkManager* manager = CNetworkManager::sharedNetworkManager();
    if (manager->GetNetworkStatus(E_NETWORK_STARTED)) return true;
    if (manager->Init()) return true;
    engine::logPrint(engine::LogPriority::Warn, kTag, "Failed to initilization Network Manager");
    return false;
}

bool CAppManager::CanHandlePacket(CPacket* packet) {
    if (BaseScene* layer = RunningLayer()) layer->VCanHandlePacket(packet);
    return false;
}

void CAppManager::HandleReceivedPacket(EPacketType type, CReceivedPacket* received, CPacket* packet) {
    if (BaseScene* layer = RunningLayer()) layer->VHandleReceivedPacket(type, received, packet);
    CNetworkManager* manager = CNetworkManager::sharedNetworkManager();
    if (type != PACKET_TYPE_PING_FAILED || !manager->GetMyRoom() || !manager->GetNetworkStatus(E_NETWORK_REGISTERED))
        return;
    if (CModel* room = mLoader ? mLoader->FindModel(E_MODEL_MY_GAMEROOM) : nullptr) room->VProcessCommand(4);
}

void CAppManager::ResetForTesting() {
    delete mLoader;
    mLoader = nullptr;
    mGameLaunchData = CGameLaunchData();
}
