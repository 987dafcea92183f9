#pragma once

#include "game/IGameWorldSettings.h"
#include "handset/IHandSetSettings.h"
#include "screens/IScreenFlowSettings.h"

namespace jox {

// The settings the screens, the game world and the handset read, answered
// from the run-time configuration at the moment they are asked.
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

}  // namespace jox
