#pragma once

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "engine/core/Types.h"

namespace jox {
class ScreenRegistry;
}

// The first screen a player meets: play, and behind the settings button a
// strip with help, sound and difficulty that flies out of it. It shows the
// banner advertisement and plays the title music.
class MainMenuScene : public BaseScene {
public:
    static constexpr const char* kLayoutFile = "Layouts/mainmenu.xml";
    static constexpr const char* kTabFile = "Layouts/mainmenu.tab";
    // Behind the layout's nodes, tiling the screen.
    static constexpr const char* kBackgroundPicture = "Background/99tmmbg00.png";
    static constexpr int kBackgroundDepth = -1;
    static constexpr const char* kMusic = "Audio/Music/tpstbg.mp3";
    static constexpr const char* kStripName = "99tbstrip";
    static constexpr float kFlyDuration = 0.7f;
    static constexpr float kStripFoldDuration = 0.55f;

    // The menu screen with the title music started, looping.
    static engine::Scene* Create();
    static void Register(jox::ScreenRegistry& registry);

    bool init() override;
    void keyBackClicked() override;
    void SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) override;
    void GetUIReference(engine::Node* node, const char* name) override;
    void GetUIReference(const char* name, float x, float y, float width, float height) override;
    void OnXmlUILoaded() override;
    void OnOrientationChanged() override;

    void NextScene(engine::Ref* sender);
    void OnSettingClicked(engine::Ref* sender);
    void OnHelpClicked(engine::Ref* sender);
    void OnSoundClicked(engine::Ref* sender);
    void OnDifficultyClicked(engine::Ref* sender);

    // Shows or hides the strip and its buttons: at once without a sender,
    // flying out of (or back into) the sender otherwise.
    void DisplayControlButtons(bool show, engine::Node* sender);
    void EndOfSettingClicked();

    bool IsSettingsOpen() const { return mSettingsOpen; }
    const ButtonList& GetSettingButtons() const { return mSettingButtons; }
    engine::Node* GetSettingStrip() const { return mSettingStrip.get(); }
    engine::Point GetStripHome() const { return mStripHome; }
    engine::Node* GetBackground() const { return mBackground; }

private:
    void DisplayStrip(bool show, engine::Node* sender);

    bool mSettingsOpen = false;
    ButtonList mSettingButtons;
    engine::RefPtr<engine::ControlButton> mSettingButton;
    engine::RefPtr<engine::Node> mSettingStrip;
    engine::Point mStripHome;
    engine::Node* mBackground = nullptr;  // a child
};
