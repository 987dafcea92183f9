#pragma once

#include <functional>

#include "engine/core/Application.h"

namespace jox {
class ScreenFlowHandler;
}  // namespace jox

// The game's one application object: runs the start-up sequence once the
// engine is ready, then hands over to the navigator, and turns the host's
// lifecycle events into pauses, music and the pause pop-up.
class GameApplication : public engine::Application {
public:
    // Runs once the screens are registered, right before the first screen
    // is asked for: what the program adds to the library's screens.
    using ScreenSetUp = std::function<void(jox::ScreenFlowHandler& navigator)>;

    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The host saw the window's focus change; the work is done at the next
    // frame on the running screen's layer.
    virtual void WindowsFocusChanged();
    // The host reported the full-screen advertisement closed or failed; the
    // running screen hears of it at the next frame.
    virtual void HandleAdFalied();

    void SetScreenSetUp(ScreenSetUp setUp) { mScreenSetUp = std::move(setUp); }

    // Key of the advertisement-failure callback on the running screen's layer.
    static constexpr const char* kAdFailedCallbackKey = "ScheduleOnAdFailed";

protected:
    // The host's: a seat's application sees no locale of its own.
    std::string deviceLocale() override;

private:
    void SetUpScreens();
    void ChooseLanguage();
    void ScheduleOnWindowsFocusChanged();
    void WatchHostEvents();

    ScreenSetUp mScreenSetUp;
    // Host events that have been acted on.
    int mSeenFocusChanges = 0;
    int mSeenInterstitialEnds = 0;
};
