#include "screens/PopUpScenes.h"

#include <cstring>

#include "JOXExtensions/JOXCommon/Textbox/CCText.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "game/CTintpool.h"
#include "navigation/ScreenFlowHandler.h"
#include "navigation/ScreenRegistry.h"
#include "screens/MenuScreenKit.h"

namespace {

constexpr const char* kTag = "PopUpScenes";
// The message lies above the pop-up's buttons and pictures.
constexpr int kMessageDepth = 10;

jox::ScreenFlowHandler* navigator() { return jox::ScreenFlowHandler::sharedScreenFlowHandler(); }

bool Is(const char* selector, const char* name) { return std::strcmp(selector, name) == 0; }

// Restart and main menu, the same on the three game pop-ups; true when the
// selector was one of them.
bool BindLevelButtons(BaseScene* screen, engine::ControlButton* button, const char* selector) {
    if (Is(selector, "btnrestart")) {
        menukit::Bind(screen, button, &menukit::RestartLevel);
        return true;
    }
    if (Is(selector, "btnmainmenu")) {
        menukit::Bind(screen, button, &menukit::BackToMainMenu);
        return true;
    }
    return false;
}

// Layout first, then the tab file that numbers its buttons.
void LoadPopUpLayout(BaseScene* screen, const char* layout, const char* tabs) {
    screen->loadPlist(layout, screen, true);
    screen->loadTabInfo(tabs);
}

}  // namespace

// Pause.

void PauseMenuPopUpScene::Register(jox::ScreenRegistry& registry) {
    registry.Register(jox::ScreenKind::PausePopUp, jox::ScreenEntryFor<PauseMenuPopUpScene>());
}

bool PauseMenuPopUpScene::init() {
    if (!BaseScene::init()) return false;
    setKeypadEnabled(true);
    engine::AudioEngine::shared().pauseAllEffects();
    LoadPopUpLayout(this, kLayoutFile, kTabFile);
    menukit::SlideIn(mLeftButtons, menukit::SlideFrom::Left, kLeftSlideDuration, false);
    menukit::SlideIn(mRightButtons, menukit::SlideFrom::Right, kRightSlideDuration, false);
    return true;
}

void PauseMenuPopUpScene::OnOrientationChanged() {
    mLeftButtons.clear();
    mRightButtons.clear();
    loadPlist(kLayoutFile, this, true);
}

void PauseMenuPopUpScene::keyBackClicked() {
    navigator()->RemoveCurrentPopUp(this);
    engine::AudioEngine::shared().resumeAllEffects();
    setKeypadEnabled(false);
}

void PauseMenuPopUpScene::SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) {
    if (!button || !selector) return;
    if (Is(selector, "btnrestart") || Is(selector, "btnmainmenu") || Is(selector, "btncontinue"))
        mLeftButtons.emplace_back(button);
    if (Is(selector, "btnhelp") || Is(selector, "btnsound") || Is(selector, "btnexit"))
        mRightButtons.emplace_back(button);

    if (BindLevelButtons(this, button, selector)) return;
    if (Is(selector, "btncontinue")) {
        menukit::Bind(this, button, [this](engine::Ref* sender) { OnContinueClicked(sender); });
    } else if (Is(selector, "btnhelp")) {
        menukit::Bind(this, button, [this](engine::Ref* sender) { OnHelpClicked(sender); });
    } else if (Is(selector, "btnsound")) {
        menukit::Bind(this, button, [this](engine::Ref* sender) { OnSoundClicked(sender); });
        menukit::ShowSoundState(button);
    }
}

void PauseMenuPopUpScene::OnContinueClicked(engine::Ref* sender) {
    navigator()->RemoveCurrentPopUp(sender);
    engine::AudioEngine::shared().resumeAllEffects();
}

void PauseMenuPopUpScene::OnHelpClicked(engine::Ref*) { navigator()->SetHelpPopUp(); }

void PauseMenuPopUpScene::OnSoundClicked(engine::Ref* sender) {
    menukit::ToggleSound(dynamic_cast<engine::ControlButton*>(sender));
}

// Level complete.

void LevelCompletePopUpScene::Register(jox::ScreenRegistry& registry) {
    registry.Register(jox::ScreenKind::LevelCompletePopUp, jox::ScreenEntryFor<LevelCompletePopUpScene>());
}

bool LevelCompletePopUpScene::init() {
    if (!BaseScene::init()) return false;
    setKeypadEnabled(true);
    LoadPopUpLayout(this, kLayoutFile, kTabFile);
    menukit::SlideIn(mPopUpButtons, menukit::SlideFrom::Left, kSlideDuration, false);
    return true;
}

void LevelCompletePopUpScene::OnOrientationChanged() {
    mPopUpButtons.clear();
    loadPlist(kLayoutFile, this, true);
}

void LevelCompletePopUpScene::keyBackClicked() {
    navigator()->RemovePopUpAndSetMainMenu(this);
    setKeypadEnabled(false);
}

void LevelCompletePopUpScene::SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) {
    if (!button || !selector) return;
    if (Is(selector, "btnrestart") || Is(selector, "btnmainmenu") || Is(selector, "btnnextlevel"))
        mPopUpButtons.emplace_back(button);
    if (BindLevelButtons(this, button, selector)) return;
    if (Is(selector, "btnnextlevel"))
        menukit::Bind(this, button, [this](engine::Ref* sender) { OnNextLevelClicked(sender); });
}

void LevelCompletePopUpScene::OnNextLevelClicked(engine::Ref* sender) {
    navigator()->RemoveCurrentPopUp(sender);
    engine::logPrint(engine::LogPriority::Debug, kTag, "click next level");
    if (CTintpool* game = CTintpool::mTintpoolGame) game->PlayNextPuzzle();
}

// Game over.

void GameOverPopUpScene::Register(jox::ScreenRegistry& registry) {
    registry.Register(jox::ScreenKind::GameOverPopUp, jox::ScreenEntryFor<GameOverPopUpScene>());
}

bool GameOverPopUpScene::init() {
    if (!BaseScene::init()) return false;
    setKeypadEnabled(true);
    LoadPopUpLayout(this, kLayoutFile, kTabFile);
    menukit::SlideIn(mPopUpButtons, menukit::SlideFrom::Left, kSlideDuration, true);
    AddMessage();
    return true;
}

void GameOverPopUpScene::OnOrientationChanged() {
    mPopUpButtons.clear();
    loadPlist(kLayoutFile, this, true);
}

void GameOverPopUpScene::keyBackClicked() {
    setKeypadEnabled(false);
    navigator()->RemovePopUpAndSetMainMenu(this);
}

void GameOverPopUpScene::SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) {
    if (!button || !selector) return;
    if (Is(selector, "btnrestart") || Is(selector, "btnmainmenu")) mPopUpButtons.emplace_back(button);
    BindLevelButtons(this, button, selector);
}

void GameOverPopUpScene::GetUIReference(const char* name, float x, float y, float width, float height) {
    if (!name || std::strcmp(name, "msg_node") != 0) return;
    mMessagePosition = engine::Point(x, y);
    mMessageSize = engine::Size(width, height);
}

void GameOverPopUpScene::AddMessage() {
    jox::CCText* message = jox::CCText::create();
    if (!message) return;
    message->setPosition(mMessagePosition);
    message->setContentSize(mMessageSize);
    const CTintpool* game = CTintpool::mTintpoolGame;
    const int lostWithMovesLeft = game ? game->GetLostWithMovesLeft() : -1;
    if (lostWithMovesLeft == 0)
        message->SetTextWithString(kLostAtMoveLimitText);
    else if (lostWithMovesLeft == 1)
        message->SetTextWithString(kLostWithMovesLeftText);
    addChild(message, kMessageDepth);
    mMessage = message;
}
