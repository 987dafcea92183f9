#include "unit/game/LayerTest.h"

namespace {

using layertest::LayerTest;
using State = CTintpool::GameState;

// Cell 0 starts the region; a move in 2 absorbs the rest of the top row.
constexpr const char* kTopRow =
    "1 2 2 2 2 "
    "3 4 3 4 3 "
    "4 3 4 3 4 "
    "3 4 3 4 3 "
    "4 3 4 3 4";

class LayerTurnTest : public LayerTest {};

TEST_F(LayerTurnTest, PlainMoveGoesThroughEveryStateInItsFrames) {
    layer->InitTintpool();
    EXPECT_EQ(inside().mGameState, State::STATE_HUD_INTRO);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tpdropfall.mp3"});

    // The head-up display intro, then the shake, then one cell per frame.
    const int intro = FramesUntil(State::STATE_BOARD_SHAKE);
    EXPECT_GT(intro, 0);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tpbrdsetup.mp3"});
    for (int i = 0; i < kCols * kCols; ++i) {
        if (inside().mBoard->GetBoardState()[i]->mActive == 1) {
            EXPECT_TRUE(Shows(inside().mGridSprites[i], "99tdna00")) << i;
        }
    }
    runFrames(49);
    EXPECT_EQ(inside().mGameState, State::STATE_BOARD_SHAKE);
    runFrames(1);
    // The frame that ends the shake reveals the first cell.
    EXPECT_EQ(inside().mGameState, State::STATE_REVEAL);
    EXPECT_EQ(inside().mRevealIndex, 1);
    EXPECT_EQ(TintpoolProbe::sBoardShakeDelay, 50);
    runFrames(23);
    EXPECT_EQ(inside().mGameState, State::STATE_REVEAL);
    runFrames(1);
    EXPECT_EQ(inside().mGameState, State::STATE_PLAY);
    for (int i = 0; i < kCols * kCols; ++i) {
        const CBoardData* cell = inside().mBoard->GetBoardState()[i];
        EXPECT_EQ(inside().mGridSprites[i]->getActionByTag(CTintpool::CellShakeTag), nullptr) << i;
        if (cell->mSpecialType != SPECIAL_LOCK) {
            EXPECT_TRUE(Shows(inside().mGridSprites[i], tintpool_art::CellPicture(cell->mColor))) << i;
        }
    }

    // A colour that absorbs nothing: the move counts, no capture sound.
    const int16_t start = inside().mBoard->GetStartSelectedGrid();
    const int16_t none = inside().mBoard->GetBoardState()[start]->mColor;
    inside().mBoard->GetBoardState()[start + 1]->mColor = none == 1 ? 2 : 1;
    inside().mBoard->GetBoardState()[start + kCols]->mColor = none == 1 ? 2 : 1;
    layer->ButtonClickedViolet();
    layer->ButtonClickedPink();
    ASSERT_EQ(inside().mCurrentColor, 2);
    inside().mCurrentColor = none;
    TakeSounds();
    runFrames(1);
    EXPECT_EQ(inside().mBoard->GetCurrentMove(), 1);
    EXPECT_EQ(inside().mBoard->GetCurrentSelections(), 0);
    EXPECT_EQ(inside().mGameState, State::STATE_PLAY);
    EXPECT_EQ(inside().mPreviousColor, none);
    EXPECT_EQ(inside().mCurrentColor, -1);
    EXPECT_EQ(inside().mMovesLabel->getString(), "1/10");
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(LayerTurnTest, MoveSoundsOneCaptureAFrameAndReturnsToPlay) {
    StartPainted(kTopRow, 6);
    ASSERT_TRUE(RunToPlay());
    TakeSounds();
    layer->ButtonClickedPink();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tpselect.mp3"});

    std::vector<int> statesAfter;
    std::vector<size_t> soundsPerFrame;
    for (int frame = 0; frame < 5; ++frame) {
        runFrames(1);
        statesAfter.push_back(inside().mGameState);
        soundsPerFrame.push_back(TakeSounds().size());
    }
    // Four cells: four frames of capture sounds, the fifth finds none left.
    EXPECT_EQ(statesAfter, (std::vector<int>{10, 10, 10, 10, 5}));
    EXPECT_EQ(soundsPerFrame, (std::vector<size_t>{1, 1, 1, 1, 0}));
    EXPECT_EQ(TintpoolProbe::sCaptureSoundIndex, 0);
    EXPECT_EQ(inside().mScore, 400);
    EXPECT_EQ(inside().mScoreLabel->getString(), "400");
}

TEST_F(LayerTurnTest, InputOutsideThePlayStateIsIgnored) {
    StartPainted(kTopRow, 6);
    const int states[] = {State::STATE_HUD_INTRO, State::STATE_BOARD_SHAKE, State::STATE_REVEAL};
    for (int state : states) {
        ASSERT_GE(FramesUntil(state), 0) << state;
        TakeSounds();
        layer->ButtonClickedPink();
        layer->ButtonClickedYellow();
        Touch(CellCentre(1));
        EXPECT_EQ(inside().mCurrentColor, -1) << state;
        EXPECT_TRUE(TakeSounds().empty()) << state;
    }
    ASSERT_TRUE(RunToPlay());
    EXPECT_EQ(inside().mBoard->GetCurrentMove(), 0);

    // During the capture sounds of a move, too.
    layer->ButtonClickedPink();
    runFrames(1);
    ASSERT_EQ(inside().mGameState, State::STATE_CAPTURE);
    TakeSounds();
    layer->ButtonClickedBlue();
    EXPECT_EQ(inside().mCurrentColor, -1);
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(LayerTurnTest, OnlyTheLastInputOfAFramePlays) {
    StartPainted(kTopRow, 6);
    ASSERT_TRUE(RunToPlay());
    TakeSounds();
    Touch(CellCentre(1));  // colour 2
    layer->ButtonClickedGreen();
    layer->ButtonClickedOrange();
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"tpselect.mp3", "tpselect.mp3"}));
    runFrames(1);
    EXPECT_EQ(inside().mBoard->GetCurrentMove(), 1);
    EXPECT_EQ(inside().mPreviousColor, COLOR_ORANGE);

    ASSERT_TRUE(RunToPlay());
    TakeSounds();
    layer->ButtonClickedGreen();
    Touch(CellCentre(1));  // a touch replaces a button too, silently
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tpselect.mp3"});
    runFrames(1);
    EXPECT_EQ(inside().mBoard->GetCurrentMove(), 2);
    EXPECT_EQ(inside().mPreviousColor, 2);
}

TEST_F(LayerTurnTest, TouchesPickOnlyFreeUnlockedCellsStrictlyInside) {
    StartPainted(
        "1 2 3 . 5 "
        "3 4L 3 4 3 "
        "4 3 4 3 4 "
        "3 4 3 4 3 "
        "4 3 4 3 4",
        6);
    ASSERT_TRUE(RunToPlay());
    TakeSounds();
    struct Case {
        const char* what;
        engine::Vec2 at;
        int color;
    };
    const Case cases[] = {
        {"free cell", CellCentre(1), 2},
        {"free cell near its corner", CellCentre(5) + engine::Vec2(19, -19), 3},
        {"region cell", CellCentre(0), -1},
        {"hole", CellCentre(3), -1},
        {"locked cell", CellCentre(6), -1},
        {"edge between two cells", CellCentre(1) + engine::Vec2(kCell / 2, 0), -1},
        {"outside the grid", engine::Vec2(10, 10), -1},
    };
    for (const Case& c : cases) {
        inside().mCurrentColor = -1;
        Touch(c.at);
        EXPECT_EQ(inside().mCurrentColor, c.color) << c.what;
    }
    inside().mCurrentColor = -1;
    layer->HandleTouchOnGrid({});
    EXPECT_EQ(inside().mCurrentColor, -1);
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(LayerTurnTest, TouchOnAScaledLayerFindsTheCellUnderTheFinger) {
    StartPainted(kTopRow, 6);
    ASSERT_TRUE(RunToPlay());
    layer->setAnchorPoint(engine::Vec2(0, 0));
    layer->setScale(0.5f);
    const engine::Vec2 onScreen = CellCentre(kCols) * 0.5f;  // cell 5, colour 3
    Touch(onScreen);
    EXPECT_EQ(inside().mCurrentColor, 3);
}

TEST_F(LayerTurnTest, ClassWideCountsCarryOverARestart) {
    layer->InitTintpool();
    ASSERT_GE(FramesUntil(State::STATE_BOARD_SHAKE), 0);
    runFrames(20);
    EXPECT_EQ(TintpoolProbe::sBoardShakeDelay, 30);

    layer->InitTintpool();
    EXPECT_EQ(TintpoolProbe::sBoardShakeDelay, 30);
    ASSERT_GE(FramesUntil(State::STATE_BOARD_SHAKE), 0);
    runFrames(29);
    EXPECT_EQ(inside().mGameState, State::STATE_BOARD_SHAKE);
    runFrames(1);
    EXPECT_EQ(inside().mGameState, State::STATE_REVEAL);
    EXPECT_EQ(TintpoolProbe::sBoardShakeDelay, 50);
}

TEST_F(LayerTurnTest, LockSpriteCountLeftPastThisLevelsLocksStartsAgain) {
    // A restart in the middle of a reveal of two locks leaves the count at 1;
    // a level with one lock must still use a lock sprite it has.
    TintpoolProbe::sLockSpriteIndex = 1;
    StartPainted(
        "1 2 3 4 5 "
        "3 4 3 4 3 "
        "4 3 4L 3 4 "
        "3 4 3 4 3 "
        "4 3 4 3 4",
        6);
    ASSERT_TRUE(RunToPlay());
    EXPECT_EQ(inside().mLockGrids[0], 12);
    EXPECT_TRUE(inside().mLockSprites[0]->isVisible());
    EXPECT_EQ(inside().mLockSprites[0]->getPosition(), CellCentre(12));
    EXPECT_FALSE(inside().mLockSprites[1]->isVisible());
    EXPECT_EQ(TintpoolProbe::sLockSpriteIndex, 0);
    EXPECT_TRUE(Shows(inside().mGridSprites[12], "99tdna01"));
}

TEST_F(LayerTurnTest, RestartReplaysThePuzzleAndNextLevelAdvances) {
    layer->InitTintpool();
    EXPECT_EQ(inside().mCurrentPuzzle, 1);
    EXPECT_EQ(inside().mNewPuzzle, 0);
    EXPECT_TRUE(Shows(inside().mLevelSprite, "99qlevel03_00"));
    EXPECT_EQ(inside().mLevelSprite->getParent(), layer);
    EXPECT_EQ(inside().mMovesLabel->getString(), "0/10");
    ASSERT_TRUE(RunToPlay());
    const int16_t start = inside().mBoard->GetStartSelectedGrid();
    inside().mCurrentColor = inside().mBoard->GetBoardState()[start + 1]->mColor;
    runFrames(1);
    EXPECT_GT(inside().mScore, 0);

    layer->InitTintpool();
    EXPECT_EQ(inside().mCurrentPuzzle, 1);
    EXPECT_EQ(inside().mScore, 0);
    EXPECT_EQ(inside().mScoreLabel->getString(), "0");
    EXPECT_EQ(inside().mBoard->GetCurrentMove(), 0);
    EXPECT_EQ(inside().mGameState, State::STATE_HUD_INTRO);

    inside().mNewPuzzle = 1;
    layer->InitTintpool();
    EXPECT_EQ(inside().mCurrentPuzzle, 2);
    EXPECT_TRUE(Shows(inside().mLevelSprite, "99qlevel01_00"));
    // Puzzle 2's holes have no sprite on the layer.
    for (int hole : {2, 23, 24}) {
        EXPECT_EQ(inside().mGridSprites[hole]->getParent(), nullptr) << hole;
        EXPECT_EQ(inside().mEffectSprites[hole]->getParent(), nullptr) << hole;
    }
    EXPECT_EQ(inside().mGridSprites[22]->getParent(), layer);
    EXPECT_EQ(inside().mGridSprites[22]->getPosition(), CellCentre(22));
    EXPECT_EQ(inside().mGridSprites[22]->getLocalZOrder(), CTintpool::kCellDepth);
    // 21 playable cells after the first, one a frame; the two holes at the
    // end take one more frame.
    ASSERT_GE(FramesUntil(State::STATE_REVEAL), 0);
    EXPECT_EQ(FramesUntil(State::STATE_PLAY), 21 + 1);
}

TEST_F(LayerTurnTest, LevelStartAttachesEveryNodeAtItsDepthAndPlace) {
    layer->InitTintpool();
    struct Case {
        const char* what;
        engine::Node* node;
        int depth;
        bool visible;
        engine::Vec2 at;
    };
    const Case cases[] = {
        {"level sign", inside().mLevelSprite, 2, true, layer->mPlacement.mLevelSignPosition},
        {"moves label", inside().mMovesLabel, 4, true, layer->mPlacement.mMovesPosition},
        {"score label", inside().mScoreLabel, 4, true, layer->mPlacement.mScorePosition},
        {"out-of-moves sign", inside().mMovesLeftSprite, 12, false, layer->mPlacement.mMovesLeftPosition},
        {"bonus total label", inside().mBonusScoreLabel, 12, false, layer->mPlacement.mScorePosition},
        {"step bonus label", inside().mStepBonusLabel, 12, false, layer->mPlacement.mStepBonusPosition},
        {"target bonus", inside().mTargetBonusSprite, 12, false, layer->mPlacement.mBonusPosition},
        {"head-up display", inside().mHudSprite, 11, true, layer->mPlacement.mHudPosition},
        {"multiplier", inside().mMultiplierSprite, 13, false, engine::Vec2(640, 360)},
        {"first cell", inside().mGridSprites[0], 8, true, CellCentre(0)},
        {"last cell", inside().mGridSprites[24], 8, true, CellCentre(24)},
        {"last cell's effect", inside().mEffectSprites[24], 10, false, CellCentre(24)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->getParent(), layer) << c.what;
        EXPECT_EQ(c.node->getLocalZOrder(), c.depth) << c.what;
        EXPECT_EQ(c.node->isVisible(), c.visible) << c.what;
        EXPECT_EQ(c.node->getPosition(), c.at) << c.what;
    }
    for (engine::Node* mark :
         {static_cast<engine::Node*>(inside().mKeySprite), static_cast<engine::Node*>(inside().mShuffleSprite),
          static_cast<engine::Node*>(inside().mLockSprites[0]), static_cast<engine::Node*>(inside().mLockSprites[1])}) {
        EXPECT_EQ(mark->getParent(), layer);
        EXPECT_EQ(mark->getLocalZOrder(), 11);
    }
    EXPECT_EQ(inside().mHudSprite->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_NE(inside().mHudSprite->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(Shows(inside().mMovesLeftSprite, "99qmoves00"));
    EXPECT_NE(inside().mMovesLabel->getFntFile().find("99tsteps.fnt"), std::string::npos);
    EXPECT_EQ(inside().mStepBonusLabel->getString(), "0");
    const CBoardData* last = inside().mBoard->GetBoardState()[24];
    EXPECT_TRUE(Shows(inside().mEffectSprites[24], tintpool_art::EffectPicture(last->mColor)));

    // A reset takes every node off the layer and stops it; the layer keeps them.
    layer->ResetTintpool();
    EXPECT_TRUE(layer->getChildren().empty());
    EXPECT_EQ(inside().mHudSprite->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(inside().mGridSprites[0]->isVisible());
}

class LayerWithoutPuzzlesTest : public LayerTest {
protected:
    LayerWithoutPuzzlesTest() : LayerTest("nolevels") {}
};

TEST_F(LayerWithoutPuzzlesTest, LevelSignShowsLevelOneAndEveryCellPlays) {
    layer->InitTintpool();
    EXPECT_EQ(inside().mCurrentPuzzle, 0);
    EXPECT_TRUE(Shows(inside().mLevelSprite, "99level01_00"));
    for (int i = 0; i < kCols * kCols; ++i) EXPECT_EQ(inside().mGridSprites[i]->getParent(), layer) << i;
}

}  // namespace
