#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/io/PlistReader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/CTintpool.h"
#include "game/GameWorldScene.h"
#include "game/IGameWorldSettings.h"
#include "game/board/BoardRandom.h"
#include "handset/HandSet.h"
#include "handset/TabIndex.h"
#include "harness/TintpoolProbe.h"
#include "unit/navigation/NavigatorTest.h"

namespace {

constexpr const char* kColourButtons[] = {"btnorange", "btnpink", "btnvoilet", "btnblue", "btngreen", "btnyellow"};

struct FixedScale : jox::IGameWorldSettings {
    float ScaleFactorX() const override { return 1.5f; }
};

// The game screen on the small fixture layout, over the game layer test
// content (5 x 5 board, two puzzles), made through the navigator as the main
// menu would. The pause pop-up is not built yet: a request is counted.
class GameWorldSceneTest : public screentest::NavigatorTest {
protected:
    GameWorldSceneTest() : NavigatorTest("screens/gameworld") {}

    void SetUp() override {
        NavigatorTest::SetUp();
        engine::FileUtils& files = engine::FileUtils::shared();
        files.addSearchPath(std::string(TINTPOOL_FIXTURES) + "/screens");
        files.addSearchPath(std::string(TINTPOOL_FIXTURES) + "/game/layer");
        files.addSearchPath(std::string(TINTPOOL_FIXTURES) + "/game/layer/puzzles");
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("Sprites/layer.plist");
        HandSet::mEnabled = false;
        GameWorldScene::SetSettings(nullptr);
        do_srand48(11);

        auto& registry = navigator()->GetScreenRegistry();
        GameWorldScene::Register(registry);
        registry.Register(jox::ScreenKind::PausePopUp, {[this]() -> engine::Scene* {
                                                            ++pauseRequests;
                                                            return nullptr;
                                                        },
                                                        nullptr});
        registry.Register(jox::ScreenKind::MainMenu, jox::ScreenEntryFor<BaseScene>());
    }

    void TearDown() override {
        NavigatorTest::TearDown();
        // The layer outlives every screen of a run; a test is a run.
        if (CTintpool* game = CTintpool::mTintpoolGame) {
            game->release();
            CTintpool::mTintpoolGame = nullptr;
        }
        HandSet::mEnabled = false;
        GameWorldScene::SetSettings(nullptr);
        GameWorldScene::mGameScaleFactor = 1.0f;
    }

    static jox::ScreenFlowHandler* navigator() { return jox::ScreenFlowHandler::sharedScreenFlowHandler(); }

    // Opens the game screen and lets the new screen run.
    GameWorldScene* Open() {
        if (!navigator()->SetGameWorldScreen()) return nullptr;
        runFrames(1);
        return Running();
    }

    static GameWorldScene* Running() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<GameWorldScene*>(scene->getChildByTag(SceneLayerTag)) : nullptr;
    }

    static CTintpool* Game() { return CTintpool::mTintpoolGame; }

    static bool RunUntil(int state, int limit = 400) {
        for (int i = 0; i < limit && Game()->GetGameState() != state; ++i) runFrames(1);
        return Game()->GetGameState() == state;
    }

    static engine::ControlButton* Button(GameWorldScene* screen, const char* name) {
        return dynamic_cast<engine::ControlButton*>(screen->GetButtonDict()->find(name));
    }

    static bool Hovered(GameWorldScene* screen, const char* name) {
        auto* record = dynamic_cast<TabIndex*>(Button(screen, name)->getUserObject());
        return record && record->IsHovered();
    }

    // A touch at a design point, through the engine's touch path.
    static void Tap(engine::Vec2 at) {
        engine::TouchDispatcher::shared().touchBegan(0, at);
        engine::TouchDispatcher::shared().touchEnded(0, at);
    }

    static std::vector<int> BoardColours() {
        std::vector<int> colours;
        for (int i = 0; i < Game()->Board().GetMaxGrid(); ++i)
            colours.push_back(Game()->Board().GetBoardState()[i]->mColor);
        return colours;
    }

    int pauseRequests = 0;
};

TEST_F(GameWorldSceneTest, PlaceholdersPlaceTheBoardAndTheHeadUpDisplay) {
    GameWorldScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    CTintpool* game = Game();
    ASSERT_NE(game, nullptr);
    const CTintpool::Placement& placed = game->mPlacement;
    // start_node is the board's top-left corner, not a centre.
    EXPECT_EQ(placed.mPlayArea_x, 100);
    EXPECT_EQ(placed.mPlayArea_y, 400);
    EXPECT_EQ(placed.mCellWidth, 40);
    EXPECT_EQ(placed.mCellHeight, 40);
    EXPECT_EQ(placed.mHudPosition, engine::Vec2(600, 500));
    EXPECT_EQ(placed.mHudSize, engine::Size(200, 100));
    EXPECT_EQ(placed.mScorePosition, engine::Vec2(700, 300));
    EXPECT_EQ(placed.mMovesPosition, engine::Vec2(700, 50));
    EXPECT_EQ(placed.mMovesLeftPosition, engine::Vec2(700, 200));
    EXPECT_EQ(placed.mLevelSignPosition, engine::Vec2(700, 100));
    EXPECT_EQ(placed.mBonusPosition, engine::Vec2(700, 150));
    EXPECT_EQ(placed.mStepBonusPosition, engine::Vec2(700, 250));
    // The first cell sits half a cell in from that corner.
    EXPECT_EQ(TintpoolProbe(*game).mGridSprites[0]->getPosition(), engine::Vec2(120, 380));

    // Sizes are divided by the content scale factor, positions are not.
    engine::Director::getInstance()->setContentScaleFactor(2);
    screen->GetUIReference("start_node", 10, 20, 60, 80);
    screen->GetUIReference("HudAnim_node", 300, 200, 100, 40);
    screen->GetUIReference("unknown_node", 1, 2, 3, 4);
    engine::Director::getInstance()->setContentScaleFactor(1);
    EXPECT_EQ(placed.mPlayArea_x, 10);
    EXPECT_EQ(placed.mPlayArea_y, 20);
    EXPECT_EQ(placed.mCellWidth, 30);
    EXPECT_EQ(placed.mCellHeight, 40);
    EXPECT_EQ(placed.mHudPosition, engine::Vec2(250, 220));
    EXPECT_EQ(placed.mHudSize, engine::Size(50, 20));
    EXPECT_EQ(placed.mScorePosition, engine::Vec2(700, 300));
}

TEST_F(GameWorldSceneTest, BuildsTheScreenAroundTheGameLayer) {
    const FixedScale settings;
    GameWorldScene::SetSettings(&settings);
    GameWorldScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getTag(), SceneLayerTag);

    CTintpool* game = Game();
    EXPECT_EQ(game->getParent(), screen);
    EXPECT_EQ(game->getLocalZOrder(), GameWorldScene::kGameLayerDepth);
    EXPECT_EQ(game->getScale(), 1.5f);
    EXPECT_EQ(game->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(game->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(game->GetGameState(), CTintpool::STATE_HUD_INTRO);

    // The background tiles the window below everything.
    engine::Sprite* background = screen->GetBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), screen);
    EXPECT_EQ(background->getLocalZOrder(), GameWorldScene::kBackgroundDepth);
    EXPECT_EQ(background->getContentSize(), engine::Size(1280, 720));
    EXPECT_EQ(background->getPosition(), engine::Vec2(640, 360));
    EXPECT_TRUE(background->getTexture()->isRepeatWrap());
    EXPECT_TRUE(background->getTexture()->isLinearFilter());

    // The two captions are drawn above the game layer, the rest below it.
    for (const char* name : {"trgtclr", "moves"})
        EXPECT_EQ(screen->GetButtonDict()->find(name)->getLocalZOrder(), GameWorldScene::kAboveGameDepth) << name;
    EXPECT_EQ(screen->GetButtonDict()->find("99tcellbg00_02")->getLocalZOrder(), 0);
}

TEST_F(GameWorldSceneTest, WithoutTheHandsetTheColourButtonsHideAndATouchPlaysACell) {
    GameWorldScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (const char* name : kColourButtons) EXPECT_FALSE(Button(screen, name)->isVisible()) << name;
    EXPECT_FALSE(screen->GetButtonDict()->find("99tcellbg00_02")->isVisible());
    EXPECT_TRUE(Button(screen, "btnpause")->isVisible());

    ASSERT_TRUE(RunUntil(CTintpool::STATE_PLAY));
    // Cell 1, right of the start cell: its colour is played by the next frame.
    const int colour = Game()->Board().GetBoardState()[1]->mColor;
    Tap(TintpoolProbe(*Game()).mGridSprites[1]->getPosition());
    EXPECT_EQ(TintpoolProbe(*Game()).mCurrentColor, colour);
    runFrames(1);
    EXPECT_EQ(Game()->Board().GetCurrentMove(), 1);
    EXPECT_EQ(Game()->GetPreviousColor(), colour);
}

// The layer reports how a level ended; the screen carrying it opens the
// pop-up for that end.
TEST_F(GameWorldSceneTest, ALevelsEndOpensItsPopUp) {
    int levelComplete = 0, gameOver = 0;
    auto& registry = navigator()->GetScreenRegistry();
    registry.Register(jox::ScreenKind::LevelCompletePopUp, {[&]() -> engine::Scene* {
                                                                ++levelComplete;
                                                                return nullptr;
                                                            },
                                                            nullptr});
    registry.Register(jox::ScreenKind::GameOverPopUp, {[&]() -> engine::Scene* {
                                                           ++gameOver;
                                                           return nullptr;
                                                       },
                                                       nullptr});
    ASSERT_NE(Open(), nullptr);

    TintpoolProbe(*Game()).ReportLevelEnd(CTintpool::LevelEnd::Won);
    EXPECT_EQ(levelComplete, 1);
    EXPECT_EQ(gameOver, 0);
    TintpoolProbe(*Game()).ReportLevelEnd(CTintpool::LevelEnd::Lost);
    EXPECT_EQ(levelComplete, 1);
    EXPECT_EQ(gameOver, 1);
}

TEST_F(GameWorldSceneTest, WithTheHandsetTheButtonsShowAndBackAndStartKeysAskForThePause) {
    HandSet::mEnabled = true;
    GameWorldScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (const char* name : kColourButtons) EXPECT_TRUE(Button(screen, name)->isVisible()) << name;
    EXPECT_TRUE(screen->GetButtonDict()->find("99tcellbg00_02")->isVisible());

    const struct {
        int code;
        int state;
        int requests;
    } cases[] = {
        {11, engine::kKeyStateReleased, 1},  // keyboard back
        {12, engine::kKeyStateReleased, 1},  // keyboard start
        {22, engine::kKeyStateReleased, 1},  // joystick start
        {12, engine::kKeyStatePressed, 0},   // acts on release only
        {21, engine::kKeyStateReleased, 0},  // joystick back is not among them
        {13, engine::kKeyStateReleased, 0},
    };
    for (const auto& key : cases) {
        pauseRequests = 0;
        engine::KeypadDispatcher::shared().dispatchKey(key.code, key.state);
        EXPECT_EQ(pauseRequests, key.requests) << key.code << " " << key.state;
    }

    // Without the handset only the back key itself pauses.
    HandSet::mEnabled = false;
    pauseRequests = 0;
    engine::KeypadDispatcher::shared().dispatchKey(12, engine::kKeyStateReleased);
    EXPECT_EQ(pauseRequests, 0);
}

TEST_F(GameWorldSceneTest, BackKeyAsksForThePauseInEveryStateAndDropsAPendingFocusCallback) {
    GameWorldScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    std::set<int> states;
    int presses = 0;
    for (int frame = 0; frame < 400 && Game()->GetGameState() != CTintpool::STATE_PLAY; ++frame) {
        if (states.insert(Game()->GetGameState()).second) {
            screen->scheduleOnce([](float) {}, jox::ScreenFlowHandler::kFocusCallbackKey, 5);
            engine::KeypadDispatcher::shared().dispatchKey(4, engine::kKeyStatePressed);
            ++presses;
            EXPECT_FALSE(screen->isScheduled(jox::ScreenFlowHandler::kFocusCallbackKey));
        }
        runFrames(1);
    }
    EXPECT_EQ(states,
              (std::set<int>{CTintpool::STATE_HUD_INTRO, CTintpool::STATE_BOARD_SHAKE, CTintpool::STATE_REVEAL}));
    // The states a level ends in, and every other, alike.
    for (int state = CTintpool::STATE_NONE; state <= CTintpool::STATE_STEP_BONUS_DONE; ++state) {
        TintpoolProbe(*Game()).mGameState = state;
        engine::KeypadDispatcher::shared().dispatchKey(4, engine::kKeyStatePressed);
        ++presses;
    }
    EXPECT_EQ(pauseRequests, presses);
}

TEST_F(GameWorldSceneTest, ColourButtonsTakeTheHoverEvenWhenTheGameIgnoresThem) {
    HandSet::mEnabled = true;
    GameWorldScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Game()->GetGameState(), CTintpool::STATE_HUD_INTRO);
    Button(screen, "btnorange")->sendActionsForControlEvents(engine::kControlEventTouchUpInside);
    EXPECT_TRUE(Hovered(screen, "btnorange"));
    EXPECT_EQ(TintpoolProbe(*Game()).mCurrentColor, -1);

    ASSERT_TRUE(RunUntil(CTintpool::STATE_PLAY));
    const struct {
        const char* button;
        int colour;
    } buttons[] = {{"btnvoilet", 1}, {"btnpink", 2},  {"btnorange", 3},
                   {"btnblue", 4},   {"btngreen", 5}, {"btnyellow", 6}};
    for (const auto& pressed : buttons) {
        Button(screen, pressed.button)->sendActionsForControlEvents(engine::kControlEventTouchUpInside);
        EXPECT_EQ(TintpoolProbe(*Game()).mCurrentColor, pressed.colour) << pressed.button;
        for (const char* name : kColourButtons)
            EXPECT_EQ(Hovered(screen, name), name == std::string(pressed.button)) << pressed.button << " " << name;
    }
    EXPECT_NE(Button(screen, "btnyellow")->getActionByTag(HandSet::kHoverActionTag), nullptr);
    EXPECT_EQ(Button(screen, "btnorange")->getActionByTag(HandSet::kHoverActionTag), nullptr);

    Button(screen, "btnpause")->sendActionsForControlEvents(engine::kControlEventTouchUpInside);
    EXPECT_EQ(pauseRequests, 1);
}

TEST_F(GameWorldSceneTest, EnteringAgainKeepsThePuzzleAndDealsANewBoard) {
    ASSERT_NE(Open(), nullptr);
    CTintpool* game = Game();
    const int puzzle = game->GetCurrentPuzzle();
    ASSERT_NE(puzzle, 0);
    ASSERT_TRUE(RunUntil(CTintpool::STATE_PLAY));
    Tap(TintpoolProbe(*game).mGridSprites[1]->getPosition());
    runFrames(1);
    ASSERT_EQ(game->Board().GetCurrentMove(), 1);
    const std::vector<int> firstDeal = BoardColours();

    ASSERT_TRUE(navigator()->SetMainMenuScreen());
    runFrames(1);
    EXPECT_EQ(Running(), nullptr);
    GameWorldScene* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Game(), game) << "the one game layer moves on";
    EXPECT_EQ(game->getParent(), again);
    EXPECT_EQ(game->GetCurrentPuzzle(), puzzle);
    EXPECT_EQ(game->Board().GetCurrentMove(), 0);
    EXPECT_EQ(game->GetGameState(), CTintpool::STATE_HUD_INTRO);
    EXPECT_NE(BoardColours(), firstDeal);
}

TEST_F(GameWorldSceneTest, OrientationChangeReloadsTheLayout) {
    GameWorldScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    engine::RefPtr<engine::Node> before(screen->GetButtonDict()->find("btnpause"));
    screen->OnOrientationChanged();
    engine::Node* after = screen->GetButtonDict()->find("btnpause");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before.get());
    EXPECT_EQ(before->getParent(), nullptr) << "the earlier load's nodes are gone";
    EXPECT_EQ(after->getParent(), screen);
}

// The 1280 x 720 sample content holds every node the screen relies on, and
// its tab file names only the layout's buttons.
TEST(GameWorldContent, SampleLayoutAndTabFileFitTheScreen) {
    const std::string folder = std::string(TINTPOOL_ASSETS) + "/Resource1280x720/Layouts/";
    engine::ValueMap layout = engine::PlistReader::readDictionary(folder + "gameworld.xml");
    const engine::Value* nodes = layout.find("CCNodes");
    ASSERT_NE(nodes, nullptr);
    std::set<std::string> buttons, named, placeholders;
    for (const auto& entry : nodes->asDictionary()) {
        const engine::ValueMap& node = entry.second.asDictionary();
        const std::string type = node.find("type") ? node.find("type")->asString() : "";
        const std::string name = node.find("name") ? node.find("name")->asString() : "";
        if (type == "CCControlButton") buttons.insert(node.find("selector")->asString());
        if (type == "CCSprite") named.insert(name);
        if (type == "CCNode") placeholders.insert(name);
        if (name == "start_node") {
            EXPECT_EQ(node.find("width")->asFloat(), 60);
            EXPECT_EQ(node.find("height")->asFloat(), 60);
        }
    }
    for (const char* name : {"btnpause", "btnorange", "btnpink", "btnblue", "btngreen", "btnvoilet", "btnyellow"})
        EXPECT_TRUE(buttons.count(name)) << name;
    for (const char* name : {"99tcellbg00_02", "trgtclr", "moves"}) EXPECT_TRUE(named.count(name)) << name;
    for (const char* name : {"start_node", "HudAnim_node", "score_node", "moves_node", "movesleft_node",
                             "insertbg_node", "bonus_node", "stepbonus_node"})
        EXPECT_TRUE(placeholders.count(name)) << name;

    engine::ValueMap tabs = engine::PlistReader::readDictionary(folder + "gameworld.tab");
    ASSERT_NE(tabs.find("ButtonTabs"), nullptr);
    std::set<int> numbers;
    for (const auto& entry : tabs.find("ButtonTabs")->asDictionary()) {
        EXPECT_TRUE(buttons.count(entry.first)) << entry.first;
        numbers.insert(std::atoi(entry.second.asDictionary().find("TabIndex")->asString().c_str()));
    }
    EXPECT_EQ(numbers.size(), buttons.size()) << "one own number per button";
    ASSERT_NE(tabs.find("DefaultHover"), nullptr);
    EXPECT_TRUE(buttons.count(tabs.find("DefaultHover")->asString()));
}

}  // namespace
