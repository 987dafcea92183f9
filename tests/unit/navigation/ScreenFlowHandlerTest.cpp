#include <map>

#include "engine/core/Scene.h"
#include "engine/render/Scale9Sprite.h"
#include "navigation/IScreenFlowSettings.h"
#include "unit/navigation/NavigatorTest.h"

namespace {

using jox::ScreenKind;

class KindScreen : public BaseScene {
public:
    virtual ScreenKind kind() const = 0;
};

// One class per screen kind, each with the same three-button layout.
template <ScreenKind K>
class TestScreen : public KindScreen {
public:
    bool init() override {
        if (!BaseScene::init()) return false;
        loadPlist("Layouts/screen.xml", this, true);
        return true;
    }
    ScreenKind kind() const override { return K; }
};

class BrokenScreen : public BaseScene {
public:
    bool init() override { return false; }
};

class FixedSettings : public jox::IScreenFlowSettings {
public:
    FixedSettings(bool splash, bool loading) : splash(splash), loading(loading) {}
    bool enableSplashScreen() const override { return splash; }
    bool enableGameLoadingScreen() const override { return loading; }
    bool splash;
    bool loading;
};

class ScreenFlowHandlerTest : public screentest::NavigatorTest {
protected:
    ScreenFlowHandlerTest() : NavigatorTest("screens") {}

    void SetUp() override {
        NavigatorTest::SetUp();
        add<ScreenKind::Splash>();
        add<ScreenKind::SplashAds>();
        add<ScreenKind::GameLoading>();
        add<ScreenKind::MainMenu>();
        add<ScreenKind::GameWorld>();
        add<ScreenKind::LevelCompletePopUp>();
        add<ScreenKind::GameOverPopUp>();
        add<ScreenKind::HelpPopUp>();
        add<ScreenKind::PausePopUp>();
    }

    template <ScreenKind K>
    void add() {
        jox::ScreenEntry entry = jox::ScreenEntryFor<TestScreen<K>>();
        auto create = entry.create;
        entry.create = [this, create] {
            ++made[K];
            return create();
        };
        navigator->GetScreenRegistry().Register(K, entry);
    }

    static std::vector<ScreenKind> stack() {
        std::vector<ScreenKind> kinds;
        for (engine::Scene* screen : engine::Director::getInstance()->getScenesStack())
            kinds.push_back(layer(screen)->kind());
        return kinds;
    }

    static KindScreen* layer(engine::Scene* screen) {
        return screen ? dynamic_cast<KindScreen*>(screen->getChildByTag(SceneLayerTag)) : nullptr;
    }

    static KindScreen* layerAt(size_t index) {
        return layer(engine::Director::getInstance()->getScenesStack().at(index));
    }

    static engine::Scene* screenAt(size_t index) { return engine::Director::getInstance()->getScenesStack().at(index); }

    static engine::ControlButton* button(BaseScene* screen, const char* selector) {
        return dynamic_cast<engine::ControlButton*>(screen->GetButtonDict()->find(selector));
    }

    static bool listening(engine::Layer* screen) { return screen->isKeypadEnabled() && screen->isTouchEnabled(); }

    std::vector<engine::Scene*> under() const {
        std::vector<engine::Scene*> screens;
        for (const auto& screen : navigator->GetScenesUnderPopUps()) screens.push_back(screen.get());
        return screens;
    }

    // The game world running on its own.
    void startGameWorld() {
        ASSERT_TRUE(navigator->SetGameWorldScreen());
        runFrames(1);
    }

    jox::ScreenFlowHandler* navigator = jox::ScreenFlowHandler::sharedScreenFlowHandler();
    std::map<ScreenKind, int> made;
};

TEST_F(ScreenFlowHandlerTest, StartUpChainFollowsTheSwitches) {
    struct Case {
        const char* name;
        bool hasSettings;
        bool splash;
        bool loading;
        ScreenKind first;
    };
    const Case cases[] = {
        {"defaults", false, false, false, ScreenKind::GameLoading},
        {"splash on", true, true, true, ScreenKind::Splash},
        {"splash off", true, false, true, ScreenKind::GameLoading},
        {"both off", true, false, false, ScreenKind::MainMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedSettings settings(c.splash, c.loading);
        navigator->SetSettings(c.hasSettings ? &settings : nullptr);
        EXPECT_TRUE(navigator->SetSplashScreen());
        EXPECT_EQ(stack(), std::vector<ScreenKind>{c.first});
        EXPECT_EQ(made[ScreenKind::SplashAds], 0);
        runFrames(1);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screenAt(0));
        navigator->SetSettings(nullptr);
        engine::Director::getInstance()->reset();
    }

    // The splash-ad screen comes only when asked for directly.
    FixedSettings splashOn(true, true);
    navigator->SetSettings(&splashOn);
    EXPECT_TRUE(navigator->SetSplashFullScreenAds());
    EXPECT_EQ(stack(), std::vector<ScreenKind>{ScreenKind::SplashAds});
}

TEST_F(ScreenFlowHandlerTest, FullScreensReplaceTheTopAndOnlyTheGameWorldIsTagged) {
    ASSERT_TRUE(navigator->SetMainMenuScreen());
    runFrames(1);
    EXPECT_EQ(screenAt(0)->getTag(), engine::kInvalidTag);
    ASSERT_TRUE(navigator->SetGameWorldScreen());
    EXPECT_EQ(stack(), std::vector<ScreenKind>{ScreenKind::GameWorld});
    EXPECT_EQ(screenAt(0)->getTag(), SceneLayerTag);
}

TEST_F(ScreenFlowHandlerTest, PopUpSilencesTheScreenBelowAndLiesOnTheBackground) {
    startGameWorld();
    KindScreen* world = layerAt(0);
    world->setTouchEnabled(true);
    ASSERT_TRUE(navigator->SetPausePopUp());

    EXPECT_EQ(stack(), (std::vector<ScreenKind>{ScreenKind::GameWorld, ScreenKind::PausePopUp}));
    EXPECT_EQ(under(), std::vector<engine::Scene*>{screenAt(0)});
    EXPECT_FALSE(world->isKeypadEnabled());
    EXPECT_FALSE(world->isTouchEnabled());
    for (const char* selector : {"btnok", "btncancel", "btnmore"}) EXPECT_FALSE(button(world, selector)->isEnabled());

    auto* background = dynamic_cast<engine::Scale9Sprite*>(navigator->GetPopUpBackground());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), screenAt(1));
    EXPECT_EQ(background->getLocalZOrder(), 0);
    EXPECT_LT(background->getLocalZOrder(), layerAt(1)->getLocalZOrder());
    EXPECT_EQ(background->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(background->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(background->getContentSize(), engine::Size(1280, 720));

    runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screenAt(1));
}

TEST_F(ScreenFlowHandlerTest, PauseThenHelpThenBack) {
    startGameWorld();
    ASSERT_TRUE(navigator->SetPausePopUp());
    runFrames(1);
    ASSERT_TRUE(navigator->SetHelpPopUp());
    runFrames(1);
    KindScreen* world = layerAt(0);
    KindScreen* pause = layerAt(1);
    EXPECT_EQ(under(), (std::vector<engine::Scene*>{screenAt(0), screenAt(1)}));
    EXPECT_EQ(navigator->GetPopUpBackground()->getParent(), screenAt(2));
    EXPECT_FALSE(button(pause, "btnok")->isEnabled());
    EXPECT_FALSE(pause->isKeypadEnabled());

    navigator->RemoveCurrentPopUp(nullptr);
    EXPECT_EQ(stack(), (std::vector<ScreenKind>{ScreenKind::GameWorld, ScreenKind::PausePopUp}));
    EXPECT_EQ(under(), std::vector<engine::Scene*>{screenAt(0)});
    EXPECT_EQ(navigator->GetPopUpBackground()->getParent(), screenAt(1));
    EXPECT_TRUE(listening(pause));
    EXPECT_TRUE(button(pause, "btnok")->isEnabled());
    // Switched on with the rest, but still without keys and touch.
    EXPECT_TRUE(button(world, "btnok")->isEnabled());
    EXPECT_FALSE(world->isKeypadEnabled());
    runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screenAt(1));

    navigator->RemoveCurrentPopUp(nullptr);
    EXPECT_EQ(stack(), std::vector<ScreenKind>{ScreenKind::GameWorld});
    EXPECT_TRUE(under().empty());
    EXPECT_EQ(navigator->GetPopUpBackground()->getParent(), nullptr);
    EXPECT_TRUE(listening(world));
}

TEST_F(ScreenFlowHandlerTest, AnOpenPopUpIsNeverOpenedAgain) {
    startGameWorld();
    ASSERT_TRUE(navigator->SetPausePopUp());
    runFrames(1);
    EXPECT_TRUE(navigator->SetPausePopUp());
    ASSERT_TRUE(navigator->SetHelpPopUp());
    // Still open beneath the help.
    EXPECT_TRUE(navigator->SetPausePopUp());
    EXPECT_EQ(made[ScreenKind::PausePopUp], 1);
    EXPECT_EQ(stack(), (std::vector<ScreenKind>{ScreenKind::GameWorld, ScreenKind::PausePopUp, ScreenKind::HelpPopUp}));
}

TEST_F(ScreenFlowHandlerTest, TwoPopUpsInOneFrameRecordTheSameCoveredScreen) {
    startGameWorld();
    ASSERT_TRUE(navigator->SetPausePopUp());
    ASSERT_TRUE(navigator->SetHelpPopUp());
    EXPECT_EQ(under(), (std::vector<engine::Scene*>{screenAt(0), screenAt(0)}));

    navigator->RemoveCurrentPopUp(nullptr);
    navigator->RemoveCurrentPopUp(nullptr);
    runFrames(1);
    EXPECT_EQ(stack(), std::vector<ScreenKind>{ScreenKind::GameWorld});
    EXPECT_TRUE(under().empty());
    EXPECT_EQ(navigator->GetPopUpBackground()->getParent(), nullptr);
    EXPECT_TRUE(listening(layerAt(0)));
}

TEST_F(ScreenFlowHandlerTest, PopWithOneScreenOnlyWakesIt) {
    startGameWorld();
    KindScreen* world = layerAt(0);
    navigator->disableButtons(world->GetButtonDict());
    ASSERT_FALSE(button(world, "btnok")->isEnabled());

    navigator->PopCurrentScene();
    EXPECT_EQ(stack(), std::vector<ScreenKind>{ScreenKind::GameWorld});
    EXPECT_TRUE(button(world, "btnok")->isEnabled());
    EXPECT_TRUE(listening(world));
    runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screenAt(0));
}

TEST_F(ScreenFlowHandlerTest, ButtonsThatWereOffWhenCoveredStayOff) {
    startGameWorld();
    KindScreen* world = layerAt(0);
    button(world, "btnok")->setVisible(false);
    button(world, "btncancel")->setEnabled(false);

    ASSERT_TRUE(navigator->SetPausePopUp());
    runFrames(1);
    navigator->RemoveCurrentPopUp(nullptr);
    runFrames(1);

    EXPECT_FALSE(button(world, "btnok")->isVisible());
    EXPECT_FALSE(button(world, "btncancel")->isEnabled());
    EXPECT_TRUE(button(world, "btnmore")->isEnabled());
}

TEST_F(ScreenFlowHandlerTest, PressOnTheCoveredScreenIsCancelled) {
    startGameWorld();
    engine::ControlButton* ok = button(layerAt(0), "btnok");
    std::vector<unsigned> events;
    ok->addTargetWithActionForControlEvents(
        nullptr, [&](engine::Ref*, engine::ControlEvent event) { events.push_back(event); }, engine::kControlEventAll);
    // Another receiver on the covered screen, such as a board taking touches.
    engine::Node* board = engine::Node::create();
    layerAt(0)->addChild(board);
    int boardCancels = 0;
    engine::TouchListener listener;
    listener.owner = board;
    listener.swallowTouches = false;
    listener.began = [](engine::Touch*) { return true; };
    listener.cancelled = [&](engine::Touch*) { ++boardCancels; };
    engine::TouchDispatcher::shared().addListener(listener);

    int id = 0;
    float x = 200, y = 720 - 200;
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    view->handleTouchesBegin(1, &id, &x, &y);
    ASSERT_TRUE(ok->isTracking());

    ASSERT_TRUE(navigator->SetPausePopUp());
    EXPECT_EQ(boardCancels, 1);
    view->handleTouchesEnd(1, &id, &x, &y);
    runFrames(1);
    EXPECT_EQ(events, (std::vector<unsigned>{engine::kControlEventTouchDown, engine::kControlEventTouchCancel}));
}

TEST_F(ScreenFlowHandlerTest, EndOfLevelPopUpsCancelThePendingFocusCallback) {
    struct Case {
        ScreenKind popUp;
        bool pauseFollows;
    };
    const Case cases[] = {
        {ScreenKind::LevelCompletePopUp, false},
        {ScreenKind::GameOverPopUp, false},
        {ScreenKind::HelpPopUp, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.popUp));
        startGameWorld();
        // As the application does on a focus change: the pause pop-up at
        // the next tick of the game world's layer.
        layerAt(0)->scheduleOnce([this](float) { navigator->SetPausePopUp(); },
                                 jox::ScreenFlowHandler::kFocusCallbackKey);
        bool opened = c.popUp == ScreenKind::LevelCompletePopUp ? navigator->SetLevelCompletePopUp()
                      : c.popUp == ScreenKind::GameOverPopUp    ? navigator->SetGameOverPopUp()
                                                                : navigator->SetHelpPopUp();
        ASSERT_TRUE(opened);
        runFrames(2);
        navigator->RemoveCurrentPopUp(nullptr);
        runFrames(2);
        EXPECT_EQ(stack().size(), c.pauseFollows ? 2u : 1u);
        engine::Director::getInstance()->reset();
        navigator->Reset();
    }
}

TEST_F(ScreenFlowHandlerTest, GameOverToMainMenuLeavesOnlyTheMenu) {
    startGameWorld();
    ASSERT_TRUE(navigator->SetGameOverPopUp());
    runFrames(1);
    navigator->RemovePopUpAndSetMainMenu(nullptr);
    EXPECT_EQ(stack(), std::vector<ScreenKind>{ScreenKind::MainMenu});
    EXPECT_TRUE(under().empty());
    EXPECT_EQ(navigator->GetPopUpBackground()->getParent(), nullptr);
    runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screenAt(0));
}

TEST_F(ScreenFlowHandlerTest, GameWorldUnderAPopUpIsNotMadeAgain) {
    startGameWorld();
    ASSERT_TRUE(navigator->SetPausePopUp());
    EXPECT_TRUE(navigator->SetGameWorldScreen());
    EXPECT_EQ(made[ScreenKind::GameWorld], 1);
    EXPECT_EQ(stack(), (std::vector<ScreenKind>{ScreenKind::GameWorld, ScreenKind::PausePopUp}));
}

TEST_F(ScreenFlowHandlerTest, ScreensThatCannotBeMadeLeaveTheCurrentOne) {
    startGameWorld();
    ASSERT_TRUE(navigator->SetHelpPopUp());
    runFrames(1);
    navigator->GetScreenRegistry().Register(ScreenKind::MainMenu, jox::ScreenEntryFor<BrokenScreen>());
    navigator->GetScreenRegistry().Register(ScreenKind::PausePopUp, jox::ScreenEntryFor<BrokenScreen>());
    navigator->GetScreenRegistry().Unregister(ScreenKind::GameOverPopUp);

    EXPECT_FALSE(navigator->SetMainMenuScreen());
    EXPECT_FALSE(navigator->SetGameOverPopUp());
    EXPECT_TRUE(logged("no screen registered for kind 6"));
    // The background has been taken off the help already.
    EXPECT_FALSE(navigator->SetPausePopUp());
    EXPECT_EQ(navigator->GetPopUpBackground()->getParent(), nullptr);
    EXPECT_EQ(stack(), (std::vector<ScreenKind>{ScreenKind::GameWorld, ScreenKind::HelpPopUp}));
    runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screenAt(1));
}

}  // namespace
