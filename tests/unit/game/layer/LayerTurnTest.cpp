#include "unit/game/layer/LayerTest.h"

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
    EXPECT_EQ(layer->mGameState, State::STATE_HUD_INTRO);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tpdropfall.mp3"});

    // The head-up display intro, then the shake, then one cell per frame.
    const int intro = FramesUntil(State::STATE_BOARD_SHAKE);
    EXPECT_GT(intro, 0);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tpbrdsetup.mp3"});
    for (int i = 0; i < kCols * kCols; ++i) {
        if (layer->mBoard->GetBoardState()[i]->mActive == 1) {
            EXPECT_TRUE(Shows(layer->mGridSprites[i], "99tdna00")) << i;
        }
    }
    runFrames(49);
    EXPECT_EQ(layer->mGameState, State::STATE_BOARD_SHAKE);
    runFrames(1);
    // The frame that ends the shake reveals the first cell.
    EXPECT_EQ(layer->mGameState, State::STATE_REVEAL);
    EXPECT_EQ(layer->mRevealIndex, 1);
    EXPECT_EQ(CTintpool::sBoardShakeDelay, 50);
    runFrames(23);
    EXPECT_EQ(layer->mGameState, State::STATE_REVEAL);
    runFrames(1);
    EXPECT_EQ(layer->mGameState, State::STATE_PLAY);
    for (int i = 0; i < kCols * kCols; ++i) {
        const CBoardData* cell = layer->mBoard->GetBoardState()[i];
        EXPECT_EQ(layer->mGridSprites[i]->getActionByTag(CTintpool::CellShakeTag), nullptr) << i;
        if (cell->mSpecialType != SPECIAL_LOCK) {
            EXPECT_TRUE(Shows(layer->mGridSprites[i], tintpool_art::CellPicture(cell->mColor))) << i;
        }
    }

    // A colour that absorbs nothing: the move counts, no capture sound.
    const int16_t start = layer->mBoard->GetStartSelectedGrid();
    const int16_t none = layer->mBoard->GetBoardState()[start]->mColor;
    layer->mBoard->GetBoardState()[start + 1]->mColor = none == 1 ? 2 : 1;
    layer->mBoard->GetBoardState()[start + kCols]->mColor = none == 1 ? 2 : 1;
    layer->ButtonClickedViolet();
    layer->ButtonClickedPink();
    ASSERT_EQ(layer->mCurrentColor, 2);
    layer->mCurrentColor = none;
    TakeSounds();
    runFrames(1);
    EXPECT_EQ(layer->mBoard->GetCurrentMove(), 1);
    EXPECT_EQ(layer->mBoard->GetCurrentSelections(), 0);
    EXPECT_EQ(layer->mGameState, State::STATE_PLAY);
    EXPECT_EQ(layer->mPreviousColor, none);
    EXPECT_EQ(layer->mCurrentColor, -1);
    EXPECT_EQ(layer->mMovesLabel->getString(), "1/10");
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
        statesAfter.push_back(layer->mGameState);
        soundsPerFrame.push_back(TakeSounds().size());
    }
    // Four cells: four frames of capture sounds, the fifth finds none left.
    EXPECT_EQ(statesAfter, (std::vector<int>{10, 10, 10, 10, 5}));
    EXPECT_EQ(soundsPerFrame, (std::vector<size_t>{1, 1, 1, 1, 0}));
    EXPECT_EQ(CTintpool::sCaptureSoundIndex, 0);
    EXPECT_EQ(layer->mScore, 400);
    EXPECT_EQ(layer->mScoreLabel->getString(), "400");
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
        EXPECT_EQ(layer->mCurrentColor, -1) << state;
        EXPECT_TRUE(TakeSounds().empty()) << state;
    }
    ASSERT_TRUE(RunToPlay());
    EXPECT_EQ(layer->mBoard->GetCurrentMove(), 0);

    // During the capture sounds of a move, too.
    layer->ButtonClickedPink();
    runFrames(1);
    ASSERT_EQ(layer->mGameState, State::STATE_CAPTURE);
    TakeSounds();
    layer->ButtonClickedBlue();
    EXPECT_EQ(layer->mCurrentColor, -1);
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
    EXPECT_EQ(layer->mBoard->GetCurrentMove(), 1);
    EXPECT_EQ(layer->mPreviousColor, COLOR_ORANGE);

    ASSERT_TRUE(RunToPlay());
    TakeSounds();
    layer->ButtonClickedGreen();
    Touch(CellCentre(1));  // a touch replaces a button too, silently
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tpselect.mp3"});
    runFrames(1);
    EXPECT_EQ(layer->mBoard->GetCurrentMove(), 2);
    EXPECT_EQ(layer->mPreviousColor, 2);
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
        layer->mCurrentColor = -1;
        Touch(c.at);
        EXPECT_EQ(layer->mCurrentColor, c.color) << c.what;
    }
    layer->mCurrentColor = -1;
    layer->HandleTouchOnGrid({});
    EXPECT_EQ(layer->mCurrentColor, -1);
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(LayerTurnTest, TouchOnAScaledLayerFindsTheCellUnderTheFinger) {
    StartPainted(kTopRow, 6);
    ASSERT_TRUE(RunToPlay());
    layer->setAnchorPoint(engine::Vec2(0, 0));
    layer->setScale(0.5f);
    const engine::Vec2 onScreen = CellCentre(kCols) * 0.5f;  // cell 5, colour 3
    Touch(onScreen);
    EXPECT_EQ(layer->mCurrentColor, 3);
}

TEST_F(LayerTurnTest, ClassWideCountsCarryOverARestart) {
    layer->InitTintpool();
    ASSERT_GE(FramesUntil(State::STATE_BOARD_SHAKE), 0);
    runFrames(20);
    EXPECT_EQ(CTintpool::sBoardShakeDelay, 30);

    layer->InitTintpool();
    EXPECT_EQ(CTintpool::sBoardShakeDelay, 30);
    ASSERT_GE(FramesUntil(State::STATE_BOARD_SHAKE), 0);
    runFrames(29);
    EXPECT_EQ(layer->mGameState, State::STATE_BOARD_SHAKE);
    runFrames(1);
    EXPECT_EQ(layer->mGameState, State::STATE_REVEAL);
    EXPECT_EQ(CTintpool::sBoardShakeDelay, 50);
}

TEST_F(LayerTurnTest, LockSpriteCountLeftPastThisLevelsLocksStartsAgain) {
    // A restart in the middle of a reveal of two locks leaves the count at 1;
    // a level with one lock must still use a lock sprite it has.
    CTintpool::sLockSpriteIndex = 1;
    StartPainted(
        "1 2 3 4 5 "
        "3 4 3 4 3 "
        "4 3 4L 3 4 "
        "3 4 3 4 3 "
        "4 3 4 3 4",
        6);
    ASSERT_TRUE(RunToPlay());
    EXPECT_EQ(layer->mLockGrids[0], 12);
    EXPECT_TRUE(layer->mLockSprites[0]->isVisible());
    EXPECT_EQ(layer->mLockSprites[0]->getPosition(), CellCentre(12));
    EXPECT_FALSE(layer->mLockSprites[1]->isVisible());
    EXPECT_EQ(CTintpool::sLockSpriteIndex, 0);
    EXPECT_TRUE(Shows(layer->mGridSprites[12], "99tdna01"));
}

TEST_F(LayerTurnTest, RestartReplaysThePuzzleAndNextLevelAdvances) {
    layer->InitTintpool();
    EXPECT_EQ(layer->mCurrentPuzzle, 1);
    EXPECT_EQ(layer->mNewPuzzle, 0);
    EXPECT_TRUE(Shows(layer->mLevelSprite, "99qlevel03_00"));
    EXPECT_EQ(layer->mLevelSprite->getParent(), layer);
    EXPECT_EQ(layer->mMovesLabel->getString(), "0/10");
    ASSERT_TRUE(RunToPlay());
    const int16_t start = layer->mBoard->GetStartSelectedGrid();
    layer->mCurrentColor = layer->mBoard->GetBoardState()[start + 1]->mColor;
    runFrames(1);
    EXPECT_GT(layer->mScore, 0);

    layer->InitTintpool();
    EXPECT_EQ(layer->mCurrentPuzzle, 1);
    EXPECT_EQ(layer->mScore, 0);
    EXPECT_EQ(layer->mScoreLabel->getString(), "0");
    EXPECT_EQ(layer->mBoard->GetCurrentMove(), 0);
    EXPECT_EQ(layer->mGameState, State::STATE_HUD_INTRO);

    layer->mNewPuzzle = 1;
    layer->InitTintpool();
    EXPECT_EQ(layer->mCurrentPuzzle, 2);
    EXPECT_TRUE(Shows(layer->mLevelSprite, "99qlevel01_00"));
    // Puzzle 2's holes have no sprite on the layer.
    for (int hole : {2, 23, 24}) {
        EXPECT_EQ(layer->mGridSprites[hole]->getParent(), nullptr) << hole;
        EXPECT_EQ(layer->mEffectSprites[hole]->getParent(), nullptr) << hole;
    }
    EXPECT_EQ(layer->mGridSprites[22]->getParent(), layer);
    EXPECT_EQ(layer->mGridSprites[22]->getPosition(), CellCentre(22));
    EXPECT_EQ(layer->mGridSprites[22]->getLocalZOrder(), CTintpool::kCellDepth);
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
        {"level sign", layer->mLevelSprite, 2, true, layer->mLevelSignPosition},
        {"moves label", layer->mMovesLabel, 4, true, layer->mMovesPosition},
        {"score label", layer->mScoreLabel, 4, true, layer->mScorePosition},
        {"out-of-moves sign", layer->mMovesLeftSprite, 12, false, layer->mMovesLeftPosition},
        {"bonus total label", layer->mBonusScoreLabel, 12, false, layer->mScorePosition},
        {"step bonus label", layer->mStepBonusLabel, 12, false, layer->mStepBonusPosition},
        {"target bonus", layer->mTargetBonusSprite, 12, false, layer->mBonusPosition},
        {"head-up display", layer->mHudSprite, 11, true, layer->mHudPosition},
        {"multiplier", layer->mMultiplierSprite, 13, false, engine::Vec2(640, 360)},
        {"first cell", layer->mGridSprites[0], 8, true, CellCentre(0)},
        {"last cell", layer->mGridSprites[24], 8, true, CellCentre(24)},
        {"last cell's effect", layer->mEffectSprites[24], 10, false, CellCentre(24)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->getParent(), layer) << c.what;
        EXPECT_EQ(c.node->getLocalZOrder(), c.depth) << c.what;
        EXPECT_EQ(c.node->isVisible(), c.visible) << c.what;
        EXPECT_EQ(c.node->getPosition(), c.at) << c.what;
    }
    for (engine::Node* mark :
         {static_cast<engine::Node*>(layer->mKeySprite), static_cast<engine::Node*>(layer->mShuffleSprite),
          static_cast<engine::Node*>(layer->mLockSprites[0]),
          static_cast<engine::Node*>(layer->mLockSprites[1])}) {
        EXPECT_EQ(mark->getParent(), layer);
        EXPECT_EQ(mark->getLocalZOrder(), 11);
    }
    EXPECT_EQ(layer->mHudSprite->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_NE(layer->mHudSprite->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(Shows(layer->mMovesLeftSprite, "99qmoves00"));
    EXPECT_NE(layer->mMovesLabel->getFntFile().find("99tsteps.fnt"), std::string::npos);
    EXPECT_EQ(layer->mStepBonusLabel->getString(), "0");
    const CBoardData* last = layer->mBoard->GetBoardState()[24];
    EXPECT_TRUE(Shows(layer->mEffectSprites[24], tintpool_art::EffectPicture(last->mColor)));

    // A reset takes every node off the layer and stops it; the layer keeps them.
    layer->ResetTintpool();
    EXPECT_TRUE(layer->getChildren().empty());
    EXPECT_EQ(layer->mHudSprite->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(layer->mGridSprites[0]->isVisible());
}

class LayerWithoutPuzzlesTest : public LayerTest {
protected:
    LayerWithoutPuzzlesTest() : LayerTest("nolevels") {}
};

TEST_F(LayerWithoutPuzzlesTest, LevelSignShowsLevelOneAndEveryCellPlays) {
    layer->InitTintpool();
    EXPECT_EQ(layer->mCurrentPuzzle, 0);
    EXPECT_TRUE(Shows(layer->mLevelSprite, "99level01_00"));
    for (int i = 0; i < kCols * kCols; ++i) EXPECT_EQ(layer->mGridSprites[i]->getParent(), layer) << i;
}

}  // namespace
