#include "JOXExtensions/NetworkClient/CLoader.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "JOXExtensions/NetworkClient/ClientModels.h"
#include "JOXExtensions/NetworkClient/IGameRoomData.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kTag = "CLoader";

struct ModelName {
    const char* text;
    int type;
};

constexpr ModelName kModelNames[] = {
    {"E_MODEL_DUMMY", E_MODEL_DUMMY},
    {"E_MODEL_LOAD", E_MODEL_DUMMY},
    {"E_MODEL_PROFILE", E_MODEL_PROFILE},
    {"E_MODEL_GLOBAL_CHAT", E_MODEL_GLOBAL_CHAT},
    {"E_MODEL_GAME_ROOM_CHAT", E_MODEL_GAME_ROOM_CHAT},
    {"E_MODEL_MY_GAMEROOM", E_MODEL_MY_GAMEROOM},
    {"E_MODEL_JOIN_GAMEROOM", E_MODEL_JOIN_GAMEROOM},
    {"E_MODEL_HIGH_SCORE", E_MODEL_HIGH_SCORE},
    {"E_MODEL_INVITE", E_MODEL_INVITE},
};

CModel* MakeDummyModel() { return new CModel(); }

}  // namespace

CLoader::CLoader() {
    mFactories[E_MODEL_DUMMY] = MakeDummyModel;
    RegisterClientModels(this);
}

CLoader::~CLoader() { mModels.RemoveAll(); }

CModel* CLoader::VLoadModel(int type) {
    if (CModel* model = FindModel(type)) return model;
    auto factory = mFactories.find(type);
    if (factory == mFactories.end()) {
        // A programming error, not a run-time condition.
        engine::logPrint(engine::LogPriority::Error, kTag, "Model %d not found", type);
        std::abort();
    }
    CModel* model = factory->second();
    if (!model->VInit()) {
        delete model;
        engine::logPrint(engine::LogPriority::Error, kTag, "Failed To Initilize %d model", type);
        std::abort();
    }
    mModels.PushBack(model);
    return model;
}

int CLoader::VProcessEvent(EGameEvents) { return 0; }

int CLoader::VGetModelType(char* name) {
    if (!name) return 0;
    for (const ModelName& entry : kModelNames)
        if (std::strcmp(entry.text, name) == 0) return entry.type;
    return 0;
}

bool CLoader::VCanStartMultiplayerGame() {
    CNetworkManager* manager = CNetworkManager::sharedNetworkManager();
    const IGameRoomData* room = manager->GetMyRoom();
    if (!room) return false;
    const int players = room->GetNumPlayerConnected();
    const int minPlayers = manager->GetConfig().mMinPlayers;
    engine::logPrint(engine::LogPriority::Debug, kTag, "Num Players : %d  : Min Players : %d", players, minPlayers);
    return players >= minPlayers;
}

CGameStatusPacket* CLoader::VLoadGameStartPacket() {
    if (!VCanStartMultiplayerGame()) return nullptr;
    auto* packet = new (std::nothrow) CGameStatusPacket();
    if (!packet) PacketMemoryFull("_gameStartPacket");
    packet->mGameStatus = CGameStatusPacket::kGameStart;
    return packet;
}

void CLoader::VHandleSystemEventStatus(std::list<ESystemState>*) {}

void CLoader::SetModelFactory(int type, ModelFactory factory) {
    if (factory)
        mFactories[type] = factory;
    else
        mFactories.erase(type);
}

CModel* CLoader::FindModel(int type) { return mModels.Search(&type); }

void CLoader::Update() {
    VUpdate();
    for (int i = 0; i < mModels.GetSize(); ++i) {
        CModel* model = mModels.GetDataAt(i);
        if (CModel::UpdateCallback callback = model->GetUpdateCallback()) (model->*callback)();
    }
}
