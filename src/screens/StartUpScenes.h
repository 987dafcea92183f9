#pragma once

#include "JOXExtensions/JOXCommon/BaseScene.h"

namespace jox {
class ScreenRegistry;
}

// The screens before the main menu. None has a tab file: there is nothing
// to focus on them, and their back key only silences their keys.

// A picture for the configured time, then the full-screen advertisement
// when ads are on, or the loading screen.
class SplashScene : public BaseScene {
public:
    static constexpr const char* kLayoutFile = "Layouts/loading.xml";
    static constexpr const char* kTimerKey = "SplashNextScene";
    static constexpr const char* kAdTimeoutKey = "SplashAdTimeout";
    static constexpr int kPictureDepth = 0;

    static void Register(jox::ScreenRegistry& registry);

    bool init() override;
    void keyBackClicked() override;
    void NextScene(float dt);
    // The full-screen advertisement failed or was closed, or the host did
    // not say so in time. The splash leaves once, whichever comes first.
    void OnAdFailed() override;

private:
    void Leave();

    bool mLeaving = false;
};

// A stand-in for a full-screen advertisement: a title and a close item.
class SplashAdsScene : public BaseScene {
public:
    static constexpr int kTitleTag = 10;

    static void Register(jox::ScreenRegistry& registry);

    bool init() override;
    void keyBackClicked() override;
    void OnCloseClicked();
};

// Fills the picture and animation caches the game draws from, a step every
// ten frames, and opens the main menu on the hundredth frame. It runs once
// per process: the count is never reset.
class GameLoadingScene : public BaseScene {
public:
    static constexpr const char* kLayoutFile = "Layouts/loading.xml";
    static constexpr int kLastFrame = 100;

    static void Register(jox::ScreenRegistry& registry);

    bool init() override;
    void update(float dt) override;
    void keyBackClicked() override;
    void OnOrientationChanged() override;

    // The caching done at one frame count; other counts do nothing.
    static void CachePlayerIFL(short step);

    // Frames the loading screen has run.
    static int mLoadPercentage;
};
