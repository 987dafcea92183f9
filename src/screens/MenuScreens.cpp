#include "screens/MenuScreens.h"

#include "screens/HelpPopUpScene.h"
#include "screens/MainMenuScene.h"
#include "screens/PopUpScenes.h"
#include "screens/StartUpScenes.h"

namespace jox {

void RegisterMenuScreens(ScreenRegistry& registry) {
    SplashScene::Register(registry);
    SplashAdsScene::Register(registry);
    GameLoadingScene::Register(registry);
    MainMenuScene::Register(registry);
    PauseMenuPopUpScene::Register(registry);
    HelpPopUpScene::Register(registry);
    LevelCompletePopUpScene::Register(registry);
    GameOverPopUpScene::Register(registry);
}

}  // namespace jox
