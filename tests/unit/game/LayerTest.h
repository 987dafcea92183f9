#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Scene.h"
#include "engine/render/Animation.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "game/CTintpool.h"
#include "game/TintpoolArt.h"
#include "game/board/BoardRandom.h"
#include "handset/HandSet.h"
#include "harness/TintpoolProbe.h"
#include "unit/JOXExtensions/JOXCommon/ScreenTest.h"
#include "unit/game/board/BoardPainter.h"

namespace layertest {

// A painted board that the layer's next deal leaves as painted.
class LayerBoard : public TestBoard {
public:
    int16_t InitLevel(int16_t* layout) override {
        if (mFrozen) return 1;
        return CBoard::InitLevel(layout);
    }
    void Freeze() {
        mFrozen = true;
        mCurrentLock = 0;
        for (int i = 0; i < mMaxGrid; ++i)
            if (mBoardState[i]->mSpecialType == SPECIAL_LOCK) ++mCurrentLock;
    }
    void SetCurrentMove(int moves) { mCurrentMove = moves; }

private:
    bool mFrozen = false;
};

// The game layer on a running scene whose tick drives it, as the game world
// screen does, with the layer test content: one sheet, the head-up display
// and start animation files, the digit fonts, the sounds and a 5 x 5
// two-puzzle setting (puzzle 1 shows level 3, puzzle 2 level 1 and has
// holes; at most 2 locks, 10 moves).
class LayerTest : public screentest::ScreenTest {
protected:
    static constexpr int kCols = 5;
    static constexpr float kCell = 40;  // cell size; the grid's top-left corner is (100, 400)

    explicit LayerTest(const char* settings = "puzzles") : ScreenTest("game/layer"), mSettings(settings) {}

    void SetUp() override {
        ScreenTest::SetUp();
        engine::FileUtils::shared().addSearchPath(std::string(TINTPOOL_FIXTURES) + "/game/layer/" + mSettings);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("Sprites/layer.plist");
        AddAnimations();
        HandSet::mEnabled = false;
        TintpoolProbe::sBoardShakeDelay = 50;
        TintpoolProbe::sShuffleDelay = 35;
        TintpoolProbe::sLockResetDelay = 30;
        TintpoolProbe::sCaptureSoundIndex = 0;
        TintpoolProbe::sLockSpriteIndex = 0;
        engine::HeadlessBackend::shared().clearRecords();
        layer = CTintpool::create();
        layer->retain();
        // The screens come later; a level's end is counted.
        layer->SetLevelEndCall([this](CTintpool::LevelEnd end) {
            ++(end == CTintpool::LevelEnd::Won ? levelCompleteRequests : gameOverRequests);
        });
        layer->mPlacement.mPlayArea_x = 100;
        layer->mPlacement.mPlayArea_y = 400;
        layer->mPlacement.mCellWidth = kCell;
        layer->mPlacement.mCellHeight = kCell;
        layer->mPlacement.mHudPosition = engine::Vec2(600, 500);
        layer->mPlacement.mHudSize = engine::Size(200, 100);
        layer->mPlacement.mScorePosition = engine::Vec2(700, 300);
        layer->mPlacement.mStepBonusPosition = engine::Vec2(700, 250);
        layer->mPlacement.mMovesLeftPosition = engine::Vec2(700, 200);
        layer->mPlacement.mBonusPosition = engine::Vec2(700, 150);
        layer->mPlacement.mLevelSignPosition = engine::Vec2(700, 100);
        layer->mPlacement.mMovesPosition = engine::Vec2(700, 50);

        scene = engine::Scene::create();
        scene->addChild(layer, 6);
        scene->schedule([this](float) { layer->ProcessGameWorld(); }, "tick");
        engine::Director::getInstance()->runWithScene(scene);
        do_srand48(7);
    }

    void TearDown() override {
        layer->removeFromParentAndCleanup(true);
        layer->release();
        ScreenTest::TearDown();
    }

    // The animations the loading screen puts into the cache (every frame a
    // tenth of a second, six frames).
    static void AddAnimations() {
        const std::string folder = std::string(TINTPOOL_FIXTURES) + "/game/layer/Sprites/Animation/Cached";
        for (const auto& file : std::filesystem::directory_iterator(folder))
            BaseScene::loadCCAnimationXml(("Sprites/Animation/Cached/" + file.path().filename().string()).c_str());
    }

    // Swaps in a painted board (same 5 x 5 shape as the settings) and
    // starts a level on it; see PaintBoard for the picture's tokens.
    LayerBoard* StartPainted(const std::string& picture, int16_t target, int movesMade = 0) {
        auto* board = new LayerBoard();
        do_srand48(7);  // the board seeds from the clock
        PaintBoard(*board, 5, 5, picture, target);
        board->Freeze();
        board->SetCurrentMove(movesMade);
        delete inside().mBoard;
        inside().mBoard = board;
        layer->InitTintpool();
        return board;
    }

    // Frames until the layer waits for the player; false if it never does.
    bool RunToPlay(int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (inside().mGameState == CTintpool::STATE_PLAY) return true;
            runFrames(1);
        }
        return inside().mGameState == CTintpool::STATE_PLAY;
    }

    // Frames until the state is `state`; the count, or -1 past the limit.
    int FramesUntil(int state, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (inside().mGameState == state) return i;
            runFrames(1);
        }
        return inside().mGameState == state ? limit : -1;
    }

    // The sound files played since the last call, by name without folder.
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> names;
        for (const auto& event : engine::HeadlessBackend::shared().soundEvents()) {
            if (event.kind != engine::HeadlessBackend::SoundEvent::Kind::Effect) continue;
            const size_t slash = event.path.find_last_of('/');
            names.push_back(event.path.substr(slash == std::string::npos ? 0 : slash + 1));
        }
        engine::HeadlessBackend::shared().clearRecords();
        return names;
    }

    static bool Shows(const engine::Sprite* sprite, const std::string& picture) {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().getSpriteFrameByName(picture));
    }

    // The centre of cell i as placed.
    static engine::Vec2 CellCentre(int i) {
        return engine::Vec2(100 + (i % kCols) * kCell + kCell / 2, 400 - (i / kCols) * kCell - kCell / 2);
    }

    void Touch(engine::Vec2 at) {
        engine::Touch touch;
        touch.location = at;
        layer->HandleTouchOnGrid({&touch});
    }

    TintpoolProbe inside() const { return TintpoolProbe(*layer); }

    CTintpool* layer = nullptr;
    engine::Scene* scene = nullptr;
    int levelCompleteRequests = 0;
    int gameOverRequests = 0;

private:
    const char* mSettings;
};

}  // namespace layertest
