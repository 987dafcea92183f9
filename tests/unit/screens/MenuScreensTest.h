#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Sprite.h"
#include "game/CTintpool.h"
#include "game/GameWorldScene.h"
#include "game/board/BoardRandom.h"
#include "handset/HandSet.h"
#include "host/AdsInterface.h"
#include "host/HostInbox.h"
#include "host/desktop/DesktopHost.h"
#include "navigation/IScreenFlowSettings.h"
#include "screens/IMenuSettings.h"
#include "screens/MenuScreenKit.h"
#include "screens/MenuScreens.h"
#include "screens/StartUpScenes.h"
#include "unit/navigation/NavigatorTest.h"

namespace menutest {

using Strings = std::vector<std::string>;
using host::desktop::DesktopHost;

struct MenuSettings : jox::IMenuSettings {
    std::string getVersionNumber() const override { return "1.2.3"; }
    std::string selectedResourceFolder() const override { return folder; }
    std::string bannerAdUnitId() const override { return "0123456789abcdef"; }
    std::string folder = "Resource1280x720";
};

// The menu and pop-up screens on the small fixture layouts, registered as
// at start-up, over the game world of the game layer's test content; the
// desktop host records what reaches it. Each screen kind's builds are
// counted.
class MenuScreensTest : public screentest::NavigatorTest {
protected:
    MenuScreensTest() : NavigatorTest("screens/menus") {}

    void SetUp() override {
        NavigatorTest::SetUp();
        engine::FileUtils& files = engine::FileUtils::shared();
        for (const char* folder : {"/screens/gameworld", "/screens", "/game/layer", "/game/layer/puzzles"})
            files.addSearchPath(std::string(TINTPOOL_FIXTURES) + folder);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("Sprites/layer.plist");
        do_srand48(11);
        HandSet::mEnabled = false;
        DesktopHost::shared().reset();
        AdsInterface::sharedAdsInterface()->Reset();
        engine::AudioEngine::shared().reset();
        engine::HeadlessBackend::shared().clearRecords();
        GameLoadingScene::mLoadPercentage = 0;
        jox::SetMenuSettings(&menuSettings);
        jox::SetSplashSettings(nullptr);

        jox::ScreenRegistry& registry = navigator()->GetScreenRegistry();
        GameWorldScene::Register(registry);
        jox::RegisterMenuScreens(registry);
        for (jox::ScreenKind kind : {jox::ScreenKind::Splash, jox::ScreenKind::GameLoading, jox::ScreenKind::MainMenu,
                                     jox::ScreenKind::GameWorld, jox::ScreenKind::HelpPopUp}) {
            jox::ScreenEntry entry = *registry.Find(kind);
            auto create = entry.create;
            entry.create = [this, kind, create] {
                ++made[kind];
                return create();
            };
            registry.Register(kind, entry);
        }
    }

    void TearDown() override {
        NavigatorTest::TearDown();
        if (CTintpool* game = CTintpool::mTintpoolGame) {
            game->release();
            CTintpool::mTintpoolGame = nullptr;
        }
        HandSet::mEnabled = false;
        jox::SetMenuSettings(nullptr);
        jox::SetSplashSettings(nullptr);
        AdsInterface::sharedAdsInterface()->Reset();
        DesktopHost::shared().reset();
        engine::AudioEngine::shared().reset();
        GameLoadingScene::mLoadPercentage = 0;
    }

    static jox::ScreenFlowHandler* navigator() { return jox::ScreenFlowHandler::sharedScreenFlowHandler(); }
    static const Strings& calls() { return DesktopHost::shared().calls(); }
    static CTintpool* Game() { return CTintpool::mTintpoolGame; }

    static BaseScene* LayerOf(engine::Scene* screen) {
        return screen ? dynamic_cast<BaseScene*>(screen->getChildByTag(SceneLayerTag)) : nullptr;
    }
    // The screen on top of the stack, if it is of that class.
    template <class Screen>
    static Screen* Top() {
        const auto& stack = engine::Director::getInstance()->getScenesStack();
        return stack.empty() ? nullptr : dynamic_cast<Screen*>(LayerOf(stack.back()));
    }
    static size_t StackSize() { return engine::Director::getInstance()->getScenesStack().size(); }

    // The game running, past the frame that switched to it.
    GameWorldScene* OpenGame() {
        if (!navigator()->SetGameWorldScreen()) return nullptr;
        runFrames(1);
        return Top<GameWorldScene>();
    }

    // Opens a pop-up and lets it run long enough for its buttons to land.
    template <class Screen>
    Screen* OpenPopUp(bool (jox::ScreenFlowHandler::*open)()) {
        if (!(navigator()->*open)()) return nullptr;
        runFrames(70);
        return Top<Screen>();
    }

    static engine::ControlButton* Button(BaseScene* screen, const char* selector) {
        return screen ? dynamic_cast<engine::ControlButton*>(screen->GetButtonDict()->find(selector)) : nullptr;
    }

    // A touch on the button where it stands, through the engine's touch path.
    static void Tap(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        const engine::Vec2 at = button->getPosition();
        engine::TouchDispatcher::shared().touchBegan(0, at);
        engine::TouchDispatcher::shared().touchEnded(0, at);
    }

    static bool IconShows(engine::ControlButton* button, const char* frame) {
        auto* icon = dynamic_cast<engine::Sprite*>(button->getChildByTag(ButtonIconTag));
        return icon && icon->isFrameDisplayed(engine::SpriteFrameCache::shared().getSpriteFrameByName(frame));
    }

    static int SoundEvents(engine::HeadlessBackend::SoundEvent::Kind kind) {
        int count = 0;
        for (const auto& event : engine::HeadlessBackend::shared().soundEvents()) count += event.kind == kind;
        return count;
    }

    static bool Called(const std::string& call) {
        for (const std::string& made : calls())
            if (made == call) return true;
        return false;
    }

    static bool Listening(const engine::Layer* layer) { return layer->isKeypadEnabled() && layer->isTouchEnabled(); }

    MenuSettings menuSettings;
    std::map<jox::ScreenKind, int> made;
};

}  // namespace menutest
