#include "game/GameWorldScene.h"

#include <cstring>

#include "JOXExtensions/JOXCommon/TiledBackground.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/CTintpool.h"
#include "game/IGameWorldSettings.h"
#include "handset/EKeyType.h"
#include "handset/HandSet.h"
#include "navigation/ScreenFlowHandler.h"
#include "navigation/ScreenRegistry.h"

namespace {

constexpr const char* kTag = "GameWorldScene";

// Hidden while the handset is off: the player then picks colours by
// touching cells.
constexpr const char* kHandsetOnlyNodes[] = {"99tcellbg00_02", "btnorange", "btnpink",  "btnvoilet",
                                             "btnblue",        "btngreen",  "btnyellow"};

jox::ScreenFlowHandler* navigator() { return jox::ScreenFlowHandler::sharedScreenFlowHandler(); }

}  // namespace

float GameWorldScene::mGameScaleFactor = 1.0f;
engine::Point GameWorldScene::mGamePosition;
const jox::IGameWorldSettings* GameWorldScene::sSettings = nullptr;

GameWorldScene::~GameWorldScene() = default;

void GameWorldScene::Register(jox::ScreenRegistry& registry) {
    registry.Register(jox::ScreenKind::GameWorld, jox::ScreenEntryFor<GameWorldScene>());
}

void GameWorldScene::SetSettings(const jox::IGameWorldSettings* settings) { sSettings = settings; }

bool GameWorldScene::init() {
    if (!BaseScene::init()) return false;
    engine::AudioEngine::shared().stopAllEffects();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    mGameScaleFactor = sSettings ? sSettings->ScaleFactorX() : 1.0f;

    if (!AttachGameLayer()) return false;
    AttachBackground();
    // The game layer exists by now, so the placeholders reach its fields.
    loadPlist(kLayoutFile, this, true);
    loadTabInfo(kTabFile);

    CTintpool* game = CTintpool::mTintpoolGame;
    game->setAnchorPoint(engine::Vec2(0, 0));
    game->setScale(mGameScaleFactor);
    game->setPosition(mGamePosition);
    game->InitTintpool();

    if (!HandSet::mEnabled) HideColourButtons();
    scheduleUpdate();
    return true;
}

bool GameWorldScene::AttachGameLayer() {
    CTintpool* game = CTintpool::mTintpoolGame;
    if (game) {
        game->removeFromParentAndCleanup(true);
    } else {
        // Made once and never released: it moves from game screen to game
        // screen for the whole run.
        game = CTintpool::create();
        if (!game) {
            engine::logPrint(engine::LogPriority::Error, kTag, "the game layer could not be made");
            return false;
        }
        game->retain();
        CTintpool::mTintpoolGame = game;
    }
    game->SetLevelEndCall(&GameWorldScene::OpenLevelEndPopUp);
    addChild(game, kGameLayerDepth);
    return true;
}

void GameWorldScene::OpenLevelEndPopUp(CTintpool::LevelEnd end) {
    if (end == CTintpool::LevelEnd::Won)
        navigator()->SetLevelCompletePopUp();
    else
        navigator()->SetGameOverPopUp();
}

void GameWorldScene::AttachBackground() {
    mBackground = AttachTiledBackground(this, kBackgroundPicture, kBackgroundDepth);
}

void GameWorldScene::HideColourButtons() {
    if (!mButtonDict) return;
    for (const char* name : kHandsetOnlyNodes)
        if (engine::Node* node = mButtonDict->find(name)) node->setVisible(false);
}

void GameWorldScene::update(float) {
    if (CTintpool::mTintpoolGame) CTintpool::mTintpoolGame->ProcessGameWorld();
}

bool GameWorldScene::onTouchBegan(engine::Touch* touch) {
    if (CTintpool::mTintpoolGame) CTintpool::mTintpoolGame->HandleTouchOnGrid({touch});
    // Nothing follows a touch on the board.
    return false;
}

void GameWorldScene::keyBackClicked() {
    // A focus change that arrived just before must not lay a second pause
    // pop-up over this one.
    unschedule(jox::ScreenFlowHandler::kFocusCallbackKey);
    navigator()->SetPausePopUp();
}

void GameWorldScene::keyClicked(int key, int pressed) {
    BaseScene::keyClicked(key, pressed);
    if (!HandSet::mEnabled || pressed == 0) return;
    if (key == kTypeKeyboardBackClicked || key == kTypeKeyboardStartClicked || key == kTypeJoyStartClicked)
        keyBackClicked();
}

void GameWorldScene::SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) {
    using Action = void (GameWorldScene::*)(engine::Ref*, engine::ControlEvent);
    struct Binding {
        const char* selector;
        Action action;
    };
    static const Binding kBindings[] = {
        {"btnorange", &GameWorldScene::TintpoolButtonClickedOrange},
        {"btnpink", &GameWorldScene::TintpoolButtonClickedPink},
        {"btnblue", &GameWorldScene::TintpoolButtonClickedBlue},
        {"btngreen", &GameWorldScene::TintpoolButtonClickedGreen},
        {"btnvoilet", &GameWorldScene::TintpoolButtonClickedViolet},
        {"btnyellow", &GameWorldScene::TintpoolButtonClickedYellow},
    };
    if (!button || !selector) return;
    if (std::strcmp(selector, "btnpause") == 0) {
        button->addTargetWithActionForControlEvents(
            this, [](engine::Ref*, engine::ControlEvent) { navigator()->SetPausePopUp(); },
            engine::kControlEventTouchUpInside);
        return;
    }
    for (const Binding& binding : kBindings) {
        if (std::strcmp(selector, binding.selector) != 0) continue;
        Action action = binding.action;
        button->addTargetWithActionForControlEvents(
            this, [this, action](engine::Ref* sender, engine::ControlEvent event) { (this->*action)(sender, event); },
            engine::kControlEventTouchUpInside);
        return;
    }
}

void GameWorldScene::GetUIReference(engine::Node* node, const char* name) {
    if (!node || !name) return;
    if (std::strcmp(name, "trgtclr") == 0 || std::strcmp(name, "moves") == 0) node->setLocalZOrder(kAboveGameDepth);
}

void GameWorldScene::GetUIReference(const char* name, float x, float y, float width, float height) {
    CTintpool* game = CTintpool::mTintpoolGame;
    if (!game || !name) return;
    const float csf = engine::Director::getInstance()->getContentScaleFactor();
    const engine::Vec2 at(x, y);
    CTintpool::Placement& placement = game->mPlacement;
    if (std::strcmp(name, "start_node") == 0) {
        // The board grows from this corner.
        placement.mPlayArea_x = x;
        placement.mPlayArea_y = y;
        placement.mCellWidth = width / csf;
        placement.mCellHeight = height / csf;
    } else if (std::strcmp(name, "HudAnim_node") == 0) {
        placement.mHudPosition = engine::Vec2(x - width / 2, y + height / 2);
        placement.mHudSize = engine::Size(width / csf, height / csf);
    } else if (std::strcmp(name, "score_node") == 0) {
        placement.mScorePosition = at;
    } else if (std::strcmp(name, "moves_node") == 0) {
        placement.mMovesPosition = at;
    } else if (std::strcmp(name, "movesleft_node") == 0) {
        placement.mMovesLeftPosition = at;
    } else if (std::strcmp(name, "insertbg_node") == 0) {
        placement.mLevelSignPosition = at;
    } else if (std::strcmp(name, "bonus_node") == 0) {
        placement.mBonusPosition = at;
    } else if (std::strcmp(name, "stepbonus_node") == 0) {
        placement.mStepBonusPosition = at;
    }
}

void GameWorldScene::OnOrientationChanged() { loadPlist(kLayoutFile, this, true); }

void GameWorldScene::OnColourButton(engine::Ref* sender, void (CTintpool::*handler)()) {
    HandSet::ResetHover(mButtonDict);
    HandSet::SetHoverOn(dynamic_cast<engine::Node*>(sender), nullptr);
    if (CTintpool::mTintpoolGame) (CTintpool::mTintpoolGame->*handler)();
}

void GameWorldScene::TintpoolButtonClickedOrange(engine::Ref* sender, engine::ControlEvent) {
    OnColourButton(sender, &CTintpool::ButtonClickedOrange);
}
void GameWorldScene::TintpoolButtonClickedPink(engine::Ref* sender, engine::ControlEvent) {
    OnColourButton(sender, &CTintpool::ButtonClickedPink);
}
void GameWorldScene::TintpoolButtonClickedBlue(engine::Ref* sender, engine::ControlEvent) {
    OnColourButton(sender, &CTintpool::ButtonClickedBlue);
}
void GameWorldScene::TintpoolButtonClickedGreen(engine::Ref* sender, engine::ControlEvent) {
    OnColourButton(sender, &CTintpool::ButtonClickedGreen);
}
void GameWorldScene::TintpoolButtonClickedViolet(engine::Ref* sender, engine::ControlEvent) {
    OnColourButton(sender, &CTintpool::ButtonClickedViolet);
}
void GameWorldScene::TintpoolButtonClickedYellow(engine::Ref* sender, engine::ControlEvent) {
    OnColourButton(sender, &CTintpool::ButtonClickedYellow);
}
