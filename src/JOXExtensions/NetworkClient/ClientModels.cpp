#include "JOXExtensions/NetworkClient/ClientModels.h"

#include "JOXExtensions/NetworkClient/CChatModels.h"
#include "JOXExtensions/NetworkClient/CLoader.h"
#include "JOXExtensions/NetworkClient/CProfileModels.h"
#include "JOXExtensions/NetworkClient/CRoomModels.h"

namespace {

template <typename T>
CModel* Make() {
    return new T();
}

}  // namespace

void RegisterClientModels(CLoader* loader) {
    if (!loader) return;
    loader->SetModelFactory(E_MODEL_GLOBAL_CHAT, Make<CGlobalChatModel>);
    loader->SetModelFactory(E_MODEL_GAME_ROOM_CHAT, Make<CGameRoomChatModel>);
    loader->SetModelFactory(E_MODEL_PROFILE, Make<CPlayerProfileModel>);
    loader->SetModelFactory(E_MODEL_HIGH_SCORE, Make<CHighScoreModel>);
    loader->SetModelFactory(E_MODEL_MY_GAMEROOM, Make<CMyGameRoomModel>);
    loader->SetModelFactory(E_MODEL_JOIN_GAMEROOM, Make<CJoinGameRoomModel>);
    loader->SetModelFactory(E_MODEL_INVITE, Make<CInviteModel>);
}
