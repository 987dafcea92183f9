#pragma once

#include "game/IGameWorldSettings.h"
#include "handset/IHandSetSettings.h"
#include "navigation/IScreenFlowSettings.h"
#include "screens/IMenuSettings.h"

namespace jox {

// The settings the screens, the game world and the handset read, answered
// from the run-time configuration (and the resolution folder choice) at the
// moment they are asked.
class ScreenFlowConfiguration : public IScreenFlowSettings {
public:
    bool enableSplashScreen() const override;
    bool enableGameLoadingScreen() const override;
};

class GameWorldConfiguration : public IGameWorldSettings {
public:
    float ScaleFactorX() const override;
};

class HandSetConfiguration : public IHandSetSettings {
public:
    bool ifHandsetEnabled() const override;
};

// The configuration names no advertisement unit ids: both keep the screens'
// own settings.
class SplashConfiguration : public ISplashSettings {
public:
    bool enableAds() const override;
    int splashTimeout() const override;
    std::string getCustomSplashPath() const override;
    std::string interstitialAdUnitId() const override;
    int interstitialTimeout() const override;
};

class MenuConfiguration : public IMenuSettings {
public:
    std::string getVersionNumber() const override;
    std::string selectedResourceFolder() const override;
    std::string bannerAdUnitId() const override;
};

}  // namespace jox
