#pragma once

namespace jox {

// Every screen the navigator can show.
enum class ScreenKind {
    Splash,
    SplashAds,
    GameLoading,
    MainMenu,
    GameWorld,
    LevelCompletePopUp,
    GameOverPopUp,
    HelpPopUp,
    PausePopUp,
};

}  // namespace jox
