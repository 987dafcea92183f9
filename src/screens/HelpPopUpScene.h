#pragma once

#include <string>

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "engine/core/Types.h"

namespace engine {
class LabelTTF;
}
namespace jox {
class ScreenRegistry;
}

// The help page, drawn by the host's web view over the rectangle of the
// layout's "help_view_node", with a back button, scroll buttons for the
// handset and the version number. Keys and touches stay off until the host
// reports the page ready, or for a few seconds when it does not: a web view
// that never answers must not keep the passenger in help.
class HelpPopUpScene : public BaseScene {
public:
    static constexpr const char* kLayoutFile = "Layouts/help.xml";
    static constexpr const char* kTabFile = "Layouts/help.tab";
    static constexpr const char* kPageFormat = "file:///android_asset/%s/Localization/Text/%s/help.html";
    static constexpr const char* kHandsetPageFormat = "file:///android_asset/%s/Localization/Text/%s/help_handset.html";
    // The host takes addresses of up to this many characters.
    static constexpr size_t kMaxAddressLength = 99;
    // How long the pop-up waits for the page's report before it takes keys
    // and touches all the same: three seconds of frames.
    static constexpr unsigned kPageWaitFrames = 180;

    static void Register(jox::ScreenRegistry& registry);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Watches for the host's report that the page is ready.
    void update(float dt) override;
    void keyBackClicked() override;
    void SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) override;
    void GetUIReference(const char* name, float x, float y, float width, float height) override;
    void OnOrientationChanged() override;

    void onBackButtonClicked(engine::Ref* sender);
    void onHelpScrollButtonClicked(engine::Ref* sender);

    // The help page for the handset or for touch, in the resource folder
    // and language given; empty when it would be longer than the host takes.
    static std::string PageAddress(bool handset, const std::string& resourceFolder, const std::string& language);

    // The host's web view is ready: the lowest help pop-up on the stack
    // takes keys and touches again.
    static void OnHelpInitialized();

    engine::LabelTTF* GetVersionLabel() const { return mVersionLabel; }

    // The web view rectangle in device pixels.
    static engine::Point mViewPoint;
    static engine::Size mViewSize;

private:
    void CheckScrollButtonVisibility();
    void TakeInput();
    // Takes the host's reports that came since the last look; true once the
    // one answering this pop-up's page has come.
    bool TakeReadyReports();

    engine::LabelTTF* mVersionLabel = nullptr;
    int mHelpReadySeen = 0;
    bool mPageAsked = false;
    bool mPageReady = false;
    bool mTakingInput = false;
    unsigned mFramesWaited = 0;
    // The host answers every page asked for, in order: a help pop-up closed
    // before its answer leaves one owed, which is not the next one's.
    static int sReportsOwed;
};
