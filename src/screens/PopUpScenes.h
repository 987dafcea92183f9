#pragma once

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "engine/core/Types.h"

namespace jox {
class ScreenRegistry;
}

// Laid over the game: pause, level complete and game over. Their buttons
// slide in at set-up; restart and main menu work alike on all three.

class PauseMenuPopUpScene : public BaseScene {
public:
    static constexpr const char* kLayoutFile = "Layouts/pausemenu.xml";
    static constexpr const char* kTabFile = "Layouts/pausemenu.tab";
    static constexpr float kLeftSlideDuration = 0.8f;
    static constexpr float kRightSlideDuration = 0.7f;

    static void Register(jox::ScreenRegistry& registry);

    // The sound effects pause while it is open.
    bool init() override;
    void keyBackClicked() override;
    void SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) override;
    void OnOrientationChanged() override;

    void OnContinueClicked(engine::Ref* sender);
    void OnHelpClicked(engine::Ref* sender);
    void OnSoundClicked(engine::Ref* sender);

    const ButtonList& GetLeftButtons() const { return mLeftButtons; }
    const ButtonList& GetRightButtons() const { return mRightButtons; }

private:
    ButtonList mLeftButtons;
    ButtonList mRightButtons;
};

class LevelCompletePopUpScene : public BaseScene {
public:
    static constexpr const char* kLayoutFile = "Layouts/levelcomplete.xml";
    static constexpr const char* kTabFile = "Layouts/levelcomplete.tab";
    static constexpr float kSlideDuration = 0.8f;

    static void Register(jox::ScreenRegistry& registry);

    bool init() override;
    void keyBackClicked() override;
    void SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) override;
    void OnOrientationChanged() override;

    void OnNextLevelClicked(engine::Ref* sender);

    const ButtonList& GetPopUpButtons() const { return mPopUpButtons; }

private:
    ButtonList mPopUpButtons;
};

class GameOverPopUpScene : public BaseScene {
public:
    static constexpr const char* kLayoutFile = "Layouts/gameover.xml";
    static constexpr const char* kTabFile = "Layouts/gameover.tab";
    static constexpr float kSlideDuration = 0.6f;
    // The texts for a level lost at the move limit and one lost with moves left.
    static constexpr const char* kLostAtMoveLimitText = "StrGameOver1";
    static constexpr const char* kLostWithMovesLeftText = "StrGameOver2";

    static void Register(jox::ScreenRegistry& registry);

    bool init() override;
    void keyBackClicked() override;
    void SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) override;
    void GetUIReference(const char* name, float x, float y, float width, float height) override;
    void OnOrientationChanged() override;

    const ButtonList& GetPopUpButtons() const { return mPopUpButtons; }
    // Null until set-up has added it.
    engine::Node* GetMessage() const { return mMessage; }

private:
    void AddMessage();

    ButtonList mPopUpButtons;
    engine::Point mMessagePosition;
    engine::Size mMessageSize;
    engine::Node* mMessage = nullptr;
};
