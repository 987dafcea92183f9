// The whole application on the sample content, headless, frame by frame:
// start-up through the host, the splash and loading screens and the main
// menu to the game world, then moves by touch and by the handset, and whole
// levels ended through the real pop-ups.
#include "engine/core/KeypadDispatcher.h"
#include "engine/render/AnimationCache.h"
#include "engine/ui/ControlButton.h"
#include "game/board/CBoard.h"
#include "harness/TintpoolProbe.h"
#include "screens/MainMenuScene.h"
#include "screens/PopUpScenes.h"
#include "unit/app/AppTest.h"

namespace {

using Strings = std::vector<std::string>;

// The sample installation's splash stays 3 s; the loading screen takes 100
// frames.
constexpr int kFramesToMainMenu = 3 * 60 + GameLoadingScene::kLastFrame + 10;
// Deal, shake and reveal of a new level take about 200 frames.
constexpr int kFramesToPlay = 240;

class StartUpToGameTest : public apptest::AppTest {
protected:
    StartUpToGameTest() : AppTest("app/plain") {}

    void SetUp() override {
        AppTest::SetUp();
        engine::FileUtils::shared().setSearchPaths({TINTPOOL_ASSETS});
        mApplication.setCurrentLanguage(engine::kLanguageEnglish);
    }

    // Starts on a screen of the given size, optionally as an installation
    // with the handset, waits for the main menu, plays (by touch, or with
    // the handset's Enter on the menu's default button) and waits until the
    // board takes moves.
    void Start(float width, float height, bool handset = false) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        view->setFrameSize(width, height);
        if (handset) engine::FileUtils::shared().addSearchPath(std::string(TINTPOOL_ASSETS) + "/Installations/Handset");
        ASSERT_TRUE(mApplication.applicationDidFinishLaunching());
        runFrames(kFramesToMainMenu);
        auto* menu = dynamic_cast<MainMenuScene*>(runningLayer());
        ASSERT_NE(menu, nullptr);
        // The loading screen filled the caches the game draws from.
        EXPECT_NE(engine::AnimationCache::shared().getAnimation("99tlcblst"), nullptr);
        if (handset) {
            key(23);
        } else {
            auto* play = dynamic_cast<engine::ControlButton*>(menu->GetButtonDict()->find("btnplay"));
            ASSERT_NE(play, nullptr);
            tap(play->getPosition());
        }
        runFrames(kFramesToPlay);
        ASSERT_NE(game(), nullptr);
        ASSERT_EQ(game()->GetGameState(), CTintpool::STATE_PLAY);
    }

    static CTintpool* game() { return CTintpool::mTintpoolGame; }
    static engine::Node* runningLayer() {
        return engine::Director::getInstance()->getRunningScene()->getChildByTag(SceneLayerTag);
    }

    // A touch at a design point, in the screen's pixels.
    static void tap(const engine::Vec2& design) {
        engine::GLView* glView = engine::Director::getInstance()->getOpenGLView();
        const engine::Vec2 view = glView->convertDesignToView(design);
        const int ids[1] = {0};
        const float xs[1] = {view.x};
        const float ys[1] = {view.y};
        glView->handleTouchesBegin(1, ids, xs, ys);
        glView->handleTouchesEnd(1, ids, xs, ys);
    }

    // A cell given by its place from the start cell.
    static void tapNearStart(int columns, int rows) {
        const CBoard& board = game()->Board();
        const int start = board.GetStartSelectedGrid();
        const int cols = board.GetMaxCol();
        tapCell(start % cols + columns, start / cols + rows);
    }

    static void tapCell(int column, int row) {
        const CTintpool* tintpool = game();
        tap(engine::Vec2(tintpool->mPlacement.mPlayArea_x + tintpool->mPlacement.mCellWidth * (column + 0.5f),
                         tintpool->mPlacement.mPlayArea_y - tintpool->mPlacement.mCellHeight * (row + 0.5f)));
        runFrames(90);
    }

    static void key(int code) {
        engine::KeypadDispatcher::shared().dispatchKey(code, engine::kKeyStatePressed);
        engine::KeypadDispatcher::shared().dispatchKey(code, engine::kKeyStateReleased);
        runFrames(5);
    }

    // Frames until the game waits for a move again; false past the limit.
    static bool runToPlay(int limit = 600) {
        for (int i = 0; i < limit && game()->GetGameState() != CTintpool::STATE_PLAY; ++i) runFrames(1);
        return game()->GetGameState() == CTintpool::STATE_PLAY;
    }

    // The dealt board is random; every playable cell takes `color` so that
    // the next moves decide the level for certain.
    static void paintBoard(int16_t color) {
        CBoard* board = TintpoolProbe(*game()).mBoard;
        for (int i = 0; i < board->GetMaxGrid(); ++i)
            if (board->GetBoardState()[i]->mActive == 1) board->GetBoardState()[i]->mColor = color;
    }

    // A touch on the first cell the player can take; false when there is none.
    static bool tapFreeCell() {
        const CBoard& board = game()->Board();
        for (int i = 0; i < board.GetMaxGrid(); ++i) {
            const CBoardData* cell = board.GetBoardState()[i];
            if (cell->mActive != 1 || cell->mSelected == 1 || cell->mSpecialType == SPECIAL_LOCK) continue;
            tapCell(i % board.GetMaxCol(), i / board.GetMaxCol());
            return true;
        }
        return false;
    }

    // Moves by touch until a pop-up of that class is on top (or 40 moves).
    template <class PopUp>
    PopUp* playUntil() {
        for (int move = 0; move < 40; ++move) {
            for (int i = 0; i < 600; ++i) {
                if (auto* popUp = topPopUp<PopUp>()) {
                    runFrames(70);  // its buttons slide in
                    return popUp;
                }
                if (game()->GetGameState() == CTintpool::STATE_PLAY) break;
                runFrames(1);
            }
            if (!tapFreeCell()) runFrames(60);
        }
        return topPopUp<PopUp>();
    }

    template <class PopUp>
    static PopUp* topPopUp() {
        const auto& stack = engine::Director::getInstance()->getScenesStack();
        return stack.empty() ? nullptr : dynamic_cast<PopUp*>(stack.back()->getChildByTag(SceneLayerTag));
    }

    static void tapButton(BaseScene* screen, const char* selector) {
        auto* button = dynamic_cast<engine::ControlButton*>(screen->GetButtonDict()->find(selector));
        ASSERT_NE(button, nullptr) << selector;
        tap(button->getPosition());
    }

    GameApplication mApplication;
};

struct ScreenCase {
    float width, height;
    const char* folder;
    float designWidth, designHeight;
};

TEST_F(StartUpToGameTest, EachScreenGetsItsFolderAndThePlayerMovesByTouch) {
    const ScreenCase cases[] = {
        {1280, 720, "Resource1280x720", 1280, 720},
        {1024, 768, "Resource1024x768", 1280, 960},
        // Same aspect as 1280 x 720, which the host lists first.
        {1920, 1080, "Resource1280x720", 1280, 720},
        {1920, 1200, "Resource1920x1080", 1920, 1080},
        {720, 1280, "Resource1280x720", 1280, 720},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.folder + std::string(" at ") + std::to_string(c.width) + " x " + std::to_string(c.height));
        TearDown();
        SetUp();
        Start(c.width, c.height);
        EXPECT_EQ(TargetResourceUtil::sharedTargetResUtil()->getSelectedResourceData()->getFolderName(), c.folder);
        const engine::Size design = engine::Director::getInstance()->getOpenGLView()->getDesignResolutionSize();
        EXPECT_FLOAT_EQ(design.width, c.designWidth);
        EXPECT_FLOAT_EQ(design.height, c.designHeight);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getTag(), SceneLayerTag);
        EXPECT_FALSE(HandSet::mEnabled);
        EXPECT_EQ(jox::menusettings::VersionNumber(), "3.1");
        EXPECT_EQ(jox::menusettings::ResourceFolder(), c.folder);

        // The start cell's neighbours and one further; a locked one takes no move.
        tapNearStart(1, 0);
        tapNearStart(0, 1);
        tapNearStart(2, 0);
        EXPECT_GE(game()->Board().GetCurrentMove(), 1);
    }
}

TEST_F(StartUpToGameTest, AHandsetInstallationPlaysByKeys) {
    Start(1280, 720, true);
    EXPECT_TRUE(HandSet::mEnabled);
    const int before = game()->Board().GetCurrentMove();
    // Down to orange, select; right to blue, select: each press is a move in
    // that colour, the region's own colour included.
    key(20);
    key(23);
    ASSERT_TRUE(runToPlay());
    EXPECT_EQ(game()->Board().GetCurrentMove(), before + 1);
    EXPECT_EQ(game()->Board().GetPlayedColor(), COLOR_ORANGE);
    key(22);
    key(23);
    ASSERT_TRUE(runToPlay());
    EXPECT_EQ(game()->Board().GetCurrentMove(), before + 2);
    EXPECT_EQ(game()->Board().GetPlayedColor(), COLOR_BLUE);
    const CBoardData* const* cells = game()->Board().GetBoardState();
    for (int i = 0; i < game()->Board().GetMaxGrid(); ++i) {
        if (cells[i]->mSelected != 1) continue;
        EXPECT_EQ(cells[i]->mColor, COLOR_BLUE) << i;
    }
}

// A level won through the level-complete pop-up's next level goes on to the
// next puzzle; a level lost through the game-over pop-up's restart plays the
// same puzzle again.
TEST_F(StartUpToGameTest, AWonLevelLeadsToTheNextPuzzleAndALostOneIsPlayedAgain) {
    Start(1280, 720);
    const int16_t first = game()->GetCurrentPuzzle();
    paintBoard(game()->Board().GetTargetColor());
    auto* complete = playUntil<LevelCompletePopUpScene>();
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(game()->GetGameState(), CTintpool::STATE_WON);
    tapButton(complete, "btnnextlevel");
    runFrames(1);
    EXPECT_EQ(topPopUp<LevelCompletePopUpScene>(), nullptr);
    ASSERT_TRUE(runToPlay());
    const int16_t second = game()->GetCurrentPuzzle();
    EXPECT_EQ(second, first + 1);  // the sample puzzles are played in their order
    EXPECT_EQ(game()->Board().GetCurrentMove(), 0);

    // Every cell in a colour other than the target: the level is lost at the
    // latest once the key is taken, no target colour being left.
    const int16_t target = game()->Board().GetTargetColor();
    paintBoard(static_cast<int16_t>(target % 6 + 1));
    auto* over = playUntil<GameOverPopUpScene>();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(game()->GetGameState(), CTintpool::STATE_LOST);
    tapButton(over, "btnrestart");
    runFrames(1);
    EXPECT_EQ(topPopUp<GameOverPopUpScene>(), nullptr);
    ASSERT_TRUE(runToPlay());
    EXPECT_EQ(game()->GetCurrentPuzzle(), second);
    EXPECT_EQ(game()->Board().GetCurrentMove(), 0);
    EXPECT_EQ(engine::Director::getInstance()->getScenesStack().size(), 1u);
}

TEST_F(StartUpToGameTest, AFocusChangeDuringPlayOpensThePausePopUp) {
    Start(1280, 720);
    host::sharedHostInbox()->windowsFocusChanged();
    runFrames(2);
    const auto& stack = engine::Director::getInstance()->getScenesStack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_NE(dynamic_cast<PauseMenuPopUpScene*>(stack.back()->getChildByTag(SceneLayerTag)), nullptr);
}

}  // namespace
