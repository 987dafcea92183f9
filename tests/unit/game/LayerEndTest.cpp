#include "engine/render/AnimationCache.h"
#include "unit/game/LayerTest.h"

namespace {

using layertest::LayerTest;
using State = CTintpool::GameState;

// One move in 4 takes every cell: 24 cells, 24 x 500 points.
constexpr const char* kOneMoveBoard = "1 4 4 4 4  4 4 4 4 4  4 4 4 4 4  4 4 4 4 4  4 4 4 4 4";
// A move in 2 takes four cells and leaves the rest.
constexpr const char* kTopRow = "1 2 2 2 2  3 4 3 4 3  4 3 4 3 4  3 4 3 4 3  4 3 4 3 4";

class LayerEndTest : public LayerTest {
protected:
    // Plays the move and runs to the first frame of the bonus count.
    void WinWith(int movesMade) {
        StartPainted(kOneMoveBoard, 4, movesMade);
        ASSERT_TRUE(RunToPlay());
        inside().mCurrentColor = 4;
        ASSERT_GE(FramesUntil(State::STATE_TARGET_BONUS), 0);
        EXPECT_TRUE(inside().mTargetBonusSprite->isVisible());
        EXPECT_EQ(inside().mTargetBonusSprite->getPosition(), layer->mPlacement.mBonusPosition);
        ASSERT_GE(FramesUntil(State::STATE_TARGET_BONUS_DONE), 0);
        EXPECT_EQ(inside().mScore, 12000 + 1000);
        EXPECT_EQ(inside().mBonusScoreLabel->getString(), "13000");
        TakeSounds();
    }
};

TEST_F(LayerEndTest, WinWithMovesLeftShowsTheStepBonusThenTheTotal) {
    WinWith(6);
    EXPECT_EQ(inside().mStepBonus, 3);
    runFrames(1);
    EXPECT_EQ(inside().mGameState, State::STATE_STEP_BONUS);
    EXPECT_TRUE(inside().mStepBonusLabel->isVisible());
    EXPECT_EQ(inside().mStepBonusLabel->getString(), "3x100");
    EXPECT_EQ(inside().mStepBonusLabel->getPosition(), layer->mPlacement.mStepBonusPosition);
    EXPECT_TRUE(inside().mScoreLabel->isVisible());
    EXPECT_FALSE(inside().mBonusScoreLabel->isVisible());

    // 80 frames counting the first, then the total for 40 counting its first.
    runFrames(78);
    EXPECT_EQ(inside().mGameState, State::STATE_STEP_BONUS);
    runFrames(1);
    EXPECT_EQ(inside().mGameState, State::STATE_STEP_BONUS_DONE);
    EXPECT_EQ(inside().mScore, 13300);
    EXPECT_TRUE(inside().mBonusScoreLabel->isVisible());
    EXPECT_EQ(inside().mBonusScoreLabel->getString(), "13300");
    EXPECT_EQ(inside().mBonusScoreLabel->getPosition(), layer->mPlacement.mScorePosition);
    EXPECT_FALSE(inside().mScoreLabel->isVisible());
    EXPECT_EQ(inside().mStepBonusDelay, 80);
    runFrames(38);
    EXPECT_EQ(levelCompleteRequests, 0);
    EXPECT_TRUE(TakeSounds().empty());
    runFrames(1);
    EXPECT_EQ(inside().mGameState, State::STATE_WON);
    EXPECT_EQ(levelCompleteRequests, 1);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tpwin.mp3"});
    EXPECT_EQ(inside().mScoreLabel->getString(), "13300");
    EXPECT_TRUE(inside().mScoreLabel->isVisible());
    EXPECT_FALSE(inside().mBonusScoreLabel->isVisible());
    EXPECT_EQ(inside().mBonusDelay, 40);

    // Won is left only by the next level.
    runFrames(200);
    EXPECT_EQ(levelCompleteRequests, 1);
    layer->InitTintpool();
    EXPECT_EQ(inside().mScore, 0);
}

TEST_F(LayerEndTest, WinOnTheLastMoveRequestsThePopUpAtTheNextFrame) {
    WinWith(9);
    EXPECT_EQ(inside().mStepBonus, 0);
    runFrames(1);
    EXPECT_EQ(inside().mGameState, State::STATE_WON);
    EXPECT_EQ(levelCompleteRequests, 1);
    EXPECT_EQ(inside().mScore, 13000);
    EXPECT_EQ(inside().mScoreLabel->getString(), "13000");
    EXPECT_FALSE(inside().mStepBonusLabel->isVisible());
}

// The multiplier's end hands the play state back during the action step,
// after the frame's game step; a colour pressed before the next frame must
// not be played on the finished board.
TEST_F(LayerEndTest, ColourPressedAsTheMultiplierEndsDoesNotChangeTheOutcome) {
    struct Case {
        int16_t target;
        int pressed;
        int won;
    };
    const Case cases[] = {{4, 2, 1}, {3, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        levelCompleteRequests = gameOverRequests = 0;
        StartPainted(kOneMoveBoard, c.target, 6);
        ASSERT_TRUE(RunToPlay());
        inside().mCurrentColor = 4;
        ASSERT_GE(FramesUntil(State::STATE_MULTIPLIER), 0);
        ASSERT_GT(FramesUntil(State::STATE_PLAY, 100), 0);
        if (c.pressed == 3)
            layer->ButtonClickedOrange();
        else
            layer->ButtonClickedPink();
        runFrames(400);
        EXPECT_EQ(inside().mBoard->GetCurrentMove(), 7);
        EXPECT_EQ(levelCompleteRequests > 0, c.won == 1);
        EXPECT_EQ(gameOverRequests > 0, c.won == 0);
    }
}

TEST_F(LayerEndTest, LossPicturesDependOnMovesLeftAndTheHandset) {
    struct Case {
        const char* what;
        const char* picture;
        int16_t target;
        int movesMade;
        int color;
        bool handset;
        int lostWithMovesLeft;
        bool outOfMovesSign;
    };
    const Case cases[] = {
        {"board completed off target", kOneMoveBoard, 5, 0, 4, false, 1, false},
        {"board completed off target, handset", kOneMoveBoard, 5, 0, 4, true, 1, false},
        {"move limit reached", kTopRow, 6, 9, 2, false, 0, false},
        {"move limit reached, handset", kTopRow, 6, 9, 2, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandSet::mEnabled = c.handset;
        StartPainted(c.picture, c.target, c.movesMade);
        ASSERT_TRUE(RunToPlay());
        inside().mCurrentColor = c.color;
        ASSERT_GE(FramesUntil(State::STATE_LOST), 0);
        EXPECT_EQ(inside().mLostWithMovesLeft, c.lostWithMovesLeft);
        EXPECT_EQ(inside().mMovesLeftSprite->isVisible(), c.outOfMovesSign);
        EXPECT_EQ(Shows(inside().mHudSprite, "99thud06_00.png"), c.lostWithMovesLeft == 1);
        if (c.lostWithMovesLeft == 1) {
            EXPECT_EQ(inside().mHudSprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
            EXPECT_EQ(inside().mHudSprite->getPosition(), engine::Vec2(700, 450));
        } else {
            EXPECT_EQ(inside().mHudSprite->getAnchorPoint(), engine::Vec2(0, 1));
        }
        CBoardData** cells = inside().mBoard->GetBoardState();
        for (int i = 0; i < kCols * kCols; ++i) {
            if (cells[i]->mSelected == 1) continue;
            EXPECT_TRUE(Shows(inside().mGridSprites[i], "99tdna01")) << i;
            EXPECT_FALSE(inside().mEffectSprites[i]->isVisible()) << i;
        }
    }
}

TEST_F(LayerEndTest, GameOverIsRequestedEverySixtyFrames) {
    StartPainted(kTopRow, 6, 9);
    ASSERT_TRUE(RunToPlay());
    inside().mCurrentColor = 2;
    ASSERT_GE(FramesUntil(State::STATE_LOST), 0);
    runFrames(59);
    EXPECT_EQ(gameOverRequests, 0);
    runFrames(1);
    EXPECT_EQ(gameOverRequests, 1);
    runFrames(60);
    EXPECT_EQ(gameOverRequests, 2);
    EXPECT_EQ(inside().mGameState, State::STATE_LOST);
    EXPECT_EQ(levelCompleteRequests, 0);
}

TEST_F(LayerEndTest, MissingAnimationsTheSequencesWaitForEndAtOnce) {
    struct Case {
        const char* animation;
        const char* picture;
        int16_t target;
        int color;
        int endState;
    };
    const Case cases[] = {
        {"99tlcblst", "1 2K 3 4 5  3 4 3 4 3  4 3L 4 3L 4  3 4 3 4 3  4 3 4 3 4", 3, 2, State::STATE_PLAY},
        {"99tscrx5", "1 2 2 2 2  2 2 2 2 3  2 3 4 3 4  3 4 3 4 3  4 3 4 3 4", 6, 2, State::STATE_PLAY},
        {"99tbonus00", kOneMoveBoard, 4, 4, State::STATE_WON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        engine::AnimationCache::shared().removeAnimation(c.animation);
        mLog.clear();
        StartPainted(c.picture, c.target);
        ASSERT_TRUE(RunToPlay());
        inside().mCurrentColor = c.color;
        runFrames(1);
        EXPECT_GE(FramesUntil(c.endState, 200), 0);
        EXPECT_TRUE(logged(std::string("Animation Not Found - ") + c.animation));
    }
    EXPECT_EQ(levelCompleteRequests, 1);
}

TEST_F(LayerEndTest, MissingPictureLeavesTheCellAsItWas) {
    engine::SpriteFrameCache::shared().removeSpriteFrameByName("99tona01");
    StartPainted("1 3 2 2 2  3 4 3 4 3  4 3 4 3 4  3 4 3 4 3  4 3 4 3 4", 6);
    ASSERT_TRUE(RunToPlay());
    EXPECT_TRUE(Shows(inside().mGridSprites[1], "99tdna00"));
    EXPECT_TRUE(Shows(inside().mGridSprites[2], "99tpna01"));
    EXPECT_TRUE(logged("Image Frame Not Found- 99tona01"));
}

}  // namespace
