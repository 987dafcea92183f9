#include "JOXExtensions/NetworkClient/ClientModels.h"

#include "JOXExtensions/NetworkClient/CChatModels.h"
#include "JOXExtensions/NetworkClient/CLoader.h"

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
}
