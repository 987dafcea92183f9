#include "navigation/ScreenFlowHandler.h"

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Scale9Sprite.h"
#include "navigation/IScreenFlowSettings.h"

namespace jox {

namespace {

constexpr const char* kTag = "ScreenFlowHandler";
// The background lies below the pop-up's layer.
constexpr int kPopUpBackgroundDepth = 0;

engine::Director* director() { return engine::Director::getInstance(); }

engine::Layer* layerOf(engine::Scene* screen) {
    return screen ? dynamic_cast<engine::Layer*>(screen->getChildByTag(SceneLayerTag)) : nullptr;
}

engine::Scene* topScreen() {
    const std::vector<engine::Scene*>& stack = director()->getScenesStack();
    return stack.empty() ? nullptr : stack.back();
}

void setInputEnabled(engine::Layer* layer, bool enabled) {
    layer->setKeypadEnabled(enabled);
    layer->setTouchEnabled(enabled);
}

}  // namespace

ScreenFlowHandler* ScreenFlowHandler::sharedScreenFlowHandler() {
    static ScreenFlowHandler* instance = new ScreenFlowHandler();
    return instance;
}

ScreenFlowHandler::~ScreenFlowHandler() = default;

bool ScreenFlowHandler::SplashEnabled() const { return mSettings ? mSettings->enableSplashScreen() : false; }

bool ScreenFlowHandler::LoadingScreenEnabled() const { return mSettings ? mSettings->enableGameLoadingScreen() : true; }

bool ScreenFlowHandler::SetSplashScreen() {
    if (SplashEnabled()) return ShowScreen(ScreenKind::Splash);
    return SetSplashFullScreenAds();
}

bool ScreenFlowHandler::SetSplashFullScreenAds() {
    if (SplashEnabled()) return ShowScreen(ScreenKind::SplashAds);
    return SetGameLoadingScreen();
}

bool ScreenFlowHandler::SetGameLoadingScreen() {
    if (LoadingScreenEnabled()) return ShowScreen(ScreenKind::GameLoading);
    return SetMainMenuScreen();
}

bool ScreenFlowHandler::SetMainMenuScreen() { return ShowScreen(ScreenKind::MainMenu); }

bool ScreenFlowHandler::SetGameWorldScreen() {
    // Only the game world's screen node carries the layer tag.
    for (engine::Scene* screen : director()->getScenesStack())
        if (screen && screen->getTag() == SceneLayerTag) return true;
    return ShowScreen(ScreenKind::GameWorld);
}

bool ScreenFlowHandler::SetLevelCompletePopUp() {
    CancelPendingFocusCallback();
    return OpenPopUp(ScreenKind::LevelCompletePopUp);
}

bool ScreenFlowHandler::SetGameOverPopUp() {
    CancelPendingFocusCallback();
    return OpenPopUp(ScreenKind::GameOverPopUp);
}

bool ScreenFlowHandler::SetHelpPopUp() { return OpenPopUp(ScreenKind::HelpPopUp); }

bool ScreenFlowHandler::SetPausePopUp() { return OpenPopUp(ScreenKind::PausePopUp); }

void ScreenFlowHandler::RemoveCurrentPopUp(engine::Ref*) { PopCurrentScene(); }

void ScreenFlowHandler::RemovePopUpAndSetMainMenu(engine::Ref*) {
    PopCurrentScene();
    SetMainMenuScreen();
}

engine::Scene* ScreenFlowHandler::CreateScreen(ScreenKind kind) const {
    const ScreenEntry* entry = mRegistry.Find(kind);
    if (!entry) {
        engine::logPrint(engine::LogPriority::Error, kTag, "no screen registered for kind %d", static_cast<int>(kind));
        return nullptr;
    }
    return entry->create();
}

bool ScreenFlowHandler::ShowScreen(ScreenKind kind) {
    engine::Scene* screen = CreateScreen(kind);
    if (!screen) return false;
    if (kind == ScreenKind::GameWorld) screen->setTag(SceneLayerTag);
    if (director()->getScenesStack().empty())
        director()->runWithScene(screen);
    else
        director()->replaceScene(screen);
    return true;
}

bool ScreenFlowHandler::OpenPopUp(ScreenKind kind) {
    // A pop-up is never open twice.
    if (const ScreenEntry* entry = mRegistry.Find(kind)) {
        for (engine::Scene* screen : director()->getScenesStack()) {
            auto* layer = screen ? dynamic_cast<BaseScene*>(screen->getChildByTag(SceneLayerTag)) : nullptr;
            if (layer && entry->isInstance && entry->isInstance(layer)) return true;
        }
    }
    engine::Scene* screen = CreateScreen(kind);
    AttachPopUpBg(screen);
    if (!screen) return false;
    PushNextScene(screen);
    return true;
}

void ScreenFlowHandler::CancelPendingFocusCallback() const {
    engine::Scene* running = director()->getRunningScene();
    if (!running) return;
    if (engine::Node* layer = running->getChildByTag(SceneLayerTag)) layer->unschedule(kFocusCallbackKey);
}

void ScreenFlowHandler::AttachPopUpBg(engine::Scene* screen) {
    if (!mPopUpBackground) {
        engine::Scale9Sprite* background = engine::Scale9Sprite::create(kPopUpBackgroundPicture);
        if (background) {
            mPopUpBackground = background;
            background->setAnchorPoint(engine::Vec2(0, 0));
            background->setContentSize(director()->getWinSize());
            background->setPosition(0, 0);
        } else {
            engine::logPrint(engine::LogPriority::Error, kTag, "pop-up background %s missing", kPopUpBackgroundPicture);
        }
    } else {
        mPopUpBackground->removeFromParentAndCleanup(true);
    }
    if (screen && mPopUpBackground) screen->addChild(mPopUpBackground.get(), kPopUpBackgroundDepth);
}

void ScreenFlowHandler::PushNextScene(engine::Scene* screen) {
    if (!screen) return;
    if (engine::Layer* covered = layerOf(topScreen())) {
        if (auto* coveredScreen = dynamic_cast<BaseScene*>(covered)) disableButtons(coveredScreen->GetButtonDict());
        setInputEnabled(covered, false);
        // No touch begun on the covered screen may stay pressed.
        int id = 0;
        float x = 0, y = 0;
        director()->getOpenGLView()->handleTouchesCancel(1, &id, &x, &y);
    }
    mScenesUnderPopUps.emplace_back(director()->getRunningScene());
    director()->pushScene(screen);
}

void ScreenFlowHandler::PopCurrentScene() {
    engine::Layer* top = layerOf(topScreen());
    if (top) setInputEnabled(top, false);
    if (director()->getScenesStack().size() > 1) {
        // The closing pop-up stays the running scene until the next frame;
        // its buttons must take no further touch meanwhile.
        if (auto* closing = dynamic_cast<BaseScene*>(top)) closing->disableButtons();
        if (mScenesUnderPopUps.size() > 1) {
            director()->popScene();
            AttachPopUpBg(mScenesUnderPopUps.back().get());
            mScenesUnderPopUps.pop_back();
        } else {
            if (mPopUpBackground) mPopUpBackground->removeFromParentAndCleanup(true);
            if (!mScenesUnderPopUps.empty()) mScenesUnderPopUps.pop_back();
            director()->popScene();
        }
    }
    if (engine::Layer* uncovered = layerOf(topScreen())) {
        enableButtons();
        setInputEnabled(uncovered, true);
    }
}

void ScreenFlowHandler::disableButtons(const NodeDictionary* buttons) {
    SwitchOffLayoutButtons(buttons, mDisabledButtons);
}

void ScreenFlowHandler::enableButtons() { SwitchOnButtons(mDisabledButtons); }

void ScreenFlowHandler::Reset() {
    if (mPopUpBackground) mPopUpBackground->removeFromParentAndCleanup(true);
    mScenesUnderPopUps.clear();
    mDisabledButtons.clear();
}

}  // namespace jox
