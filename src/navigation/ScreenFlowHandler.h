#pragma once

#include <vector>

#include "JOXExtensions/JOXCommon/ButtonSwitch.h"
#include "engine/core/Ref.h"
#include "navigation/ScreenKind.h"
#include "navigation/ScreenRegistry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class BaseScene;
class NodeDictionary;

namespace jox {

class IScreenFlowSettings;

// The one navigator through which every screen change goes. Full screens
// replace one another; pop-ups are pushed over the running screen, which
// stays quiet (buttons, keys and touch off) until they are popped, and one
// shared background lies under the top-most pop-up.
class ScreenFlowHandler {
public:
    // Key under which the application schedules its focus-change callback
    // on the running screen's layer.
    static constexpr const char* kFocusCallbackKey = "ScheduleOnWindowsFocusChanged";
    // Picture of the background laid under the top-most pop-up.
    static constexpr const char* kPopUpBackgroundPicture = "Sprites/99tpopbg.png";

    static ScreenFlowHandler* sharedScreenFlowHandler();
    virtual ~ScreenFlowHandler();

    // Each returns true when the screen is on show afterwards (new or
    // already there), false when no screen node could be made.
    bool SetSplashScreen();
    bool SetSplashFullScreenAds();
    bool SetGameLoadingScreen();
    bool SetMainMenuScreen();
    bool SetGameWorldScreen();
    bool SetLevelCompletePopUp();
    bool SetGameOverPopUp();
    bool SetHelpPopUp();
    bool SetPausePopUp();

    // Button actions; the sender is not used.
    void RemoveCurrentPopUp(engine::Ref* sender);
    void RemovePopUpAndSetMainMenu(engine::Ref* sender);

    void AttachPopUpBg(engine::Scene* screen);
    void PushNextScene(engine::Scene* screen);
    void PopCurrentScene();
    void disableButtons(const NodeDictionary* buttons);
    void enableButtons();

    // Seams filled at start-up: how each screen is made, and the
    // configuration switches of the start-up chain. Without settings the
    // configuration's own defaults apply (no splash, loading screen on).
    ScreenRegistry& GetScreenRegistry() { return mRegistry; }
    void SetSettings(const IScreenFlowSettings* settings) { mSettings = settings; }

    const std::vector<engine::RefPtr<engine::Scene>>& GetScenesUnderPopUps() const { return mScenesUnderPopUps; }
    // Null until the first pop-up needs it.
    engine::Node* GetPopUpBackground() const { return mPopUpBackground.get(); }

    // Forgets the screens and buttons it holds (the background stays made);
    // for tests and for the end of the program.
    void Reset();

private:
    ScreenFlowHandler() = default;

    bool ShowScreen(ScreenKind kind);
    bool OpenPopUp(ScreenKind kind);
    engine::Scene* CreateScreen(ScreenKind kind) const;
    void CancelPendingFocusCallback() const;
    bool SplashEnabled() const;
    bool LoadingScreenEnabled() const;

    engine::RefPtr<engine::Node> mPopUpBackground;
    std::vector<engine::RefPtr<engine::Scene>> mScenesUnderPopUps;
    ButtonList mDisabledButtons;
    ScreenRegistry mRegistry;
    const IScreenFlowSettings* mSettings = nullptr;
};

}  // namespace jox
