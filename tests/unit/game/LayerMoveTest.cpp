#include "engine/render/AnimationCache.h"
#include "unit/game/LayerTest.h"

namespace {

using layertest::LayerTest;
using State = CTintpool::GameState;

class LayerMoveTest : public LayerTest {
protected:
    // Plays `color` and runs the frames until the layer waits again,
    // returning the sounds of those frames.
    std::vector<std::string> Play(int color, int limit = 400) {
        inside().mCurrentColor = color;
        TakeSounds();
        runFrames(1);
        std::vector<std::string> sounds = TakeSounds();
        for (int i = 0; i < limit && inside().mGameState != State::STATE_PLAY; ++i) {
            runFrames(1);
            for (const std::string& sound : TakeSounds()) sounds.push_back(sound);
        }
        return sounds;
    }
};

TEST_F(LayerMoveTest, PointsAndMultiplierFollowTheCellsAbsorbed) {
    struct Case {
        int absorbed;
        const char* picture;
        int score;
        const char* multiplier;  // animation on the multiplier sprite, or none
        const char* sound;
    };
    const Case cases[] = {
        {4, "1 2 2 2 2  3 4 3 4 3  4 3 4 3 4  3 4 3 4 3  4 3 4 3 4", 400, nullptr, nullptr},
        {5, "1 2 2 2 2  3 4 3 4 2  4 3 4 3 4  3 4 3 4 3  4 3 4 3 4", 1000, "99tscrx2", "tp2x.mp3"},
        {8, "1 2 2 2 2  2 2 2 2 3  4 3 4 3 4  3 4 3 4 3  4 3 4 3 4", 1600, "99tscrx2", "tp2x.mp3"},
        {9, "1 2 2 2 2  2 2 2 2 3  2 3 4 3 4  3 4 3 4 3  4 3 4 3 4", 4500, "99tscrx5", "tp5x.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.absorbed);
        StartPainted(c.picture, 6);
        ASSERT_TRUE(RunToPlay());
        inside().mCurrentColor = 2;
        TakeSounds();
        runFrames(1);
        EXPECT_EQ(inside().mBoard->GetCurrentSelections(), c.absorbed);
        EXPECT_EQ(inside().mScore, c.score);
        EXPECT_EQ(inside().mScoreLabel->getString(), std::to_string(c.score));

        // One capture sound a frame; the move's own frame plays the first.
        runFrames(c.absorbed);
        std::vector<std::string> sounds = TakeSounds();
        EXPECT_EQ(sounds.size(), static_cast<size_t>(c.absorbed + (c.sound ? 1 : 0)));
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "tpcaptr.mp3"), c.absorbed);
        if (!c.multiplier) {
            EXPECT_EQ(inside().mGameState, State::STATE_PLAY);
            EXPECT_FALSE(inside().mMultiplierSprite->isVisible());
            continue;
        }
        EXPECT_EQ(sounds.back(), c.sound);
        EXPECT_EQ(inside().mGameState, State::STATE_MULTIPLIER);
        EXPECT_TRUE(inside().mMultiplierSprite->isVisible());
        EXPECT_EQ(inside().mMultiplierSprite->getLocalZOrder(), CTintpool::kMultiplierDepth);
        EXPECT_EQ(inside().mMultiplierSprite->getPosition(), engine::Vec2(640, 360));
        // Played once, whatever loop count the cache held for it.
        EXPECT_EQ(engine::AnimationCache::shared().getAnimation(c.multiplier)->getLoops(), 1u);
        EXPECT_GT(FramesUntil(State::STATE_PLAY, 20), 0);
        EXPECT_FALSE(inside().mMultiplierSprite->isVisible());
    }
}

TEST_F(LayerMoveTest, KeyAndShuffleInOneMoveUnlockFirstThenShowTheShuffle) {
    StartPainted(
        "1 2K 2S 3 4 "
        "3 4 3 4 3 "
        "4 3L 4 3L 4 "
        "3 4 3 4 3 "
        "4 3 4 3 4",
        3);
    ASSERT_TRUE(RunToPlay());
    EXPECT_EQ(inside().mLockGrids, (std::vector<int32_t>{11, 13}));
    EXPECT_EQ(inside().mKeySprite->getPosition(), CellCentre(1));
    EXPECT_EQ(inside().mShuffleSprite->getPosition(), CellCentre(2));

    inside().mCurrentColor = 2;
    TakeSounds();
    runFrames(1);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tpkey.mp3"});
    EXPECT_EQ(inside().mGameState, State::STATE_UNLOCK_DELAY);
    EXPECT_FALSE(inside().mKeySprite->isVisible());
    EXPECT_FALSE(inside().mShuffleSprite->isVisible());
    // Still recorded from the reveal, now unlocked: they shake in their colour.
    for (int at : {11, 13}) {
        EXPECT_EQ(inside().mBoard->GetBoardState()[at]->mSpecialType, SPECIAL_NONE);
        EXPECT_GT(inside().mGridSprites[at]->getNumberOfRunningActions(), 0u) << at;
    }

    // The move's own frame counted the first of the 30.
    EXPECT_EQ(TintpoolProbe::sLockResetDelay, 29);
    runFrames(28);
    EXPECT_EQ(inside().mGameState, State::STATE_UNLOCK_DELAY);
    runFrames(1);
    EXPECT_EQ(inside().mGameState, State::STATE_UNLOCK);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tpunlock.mp3"});
    EXPECT_NE(inside().mLockSprites[0]->getActionByTag(CTintpool::LockBlastTag), nullptr);
    EXPECT_TRUE(Shows(inside().mGridSprites[11], tintpool_art::CellPicture(3)));
    EXPECT_EQ(TintpoolProbe::sLockResetDelay, 30);

    // Second blast, then the shuffle shake of the same move, entered from
    // the blast's end, so all 35 frames come after it.
    const int toShake = FramesUntil(State::STATE_SHUFFLE_SHAKE, 100);
    ASSERT_GT(toShake, 0);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tpunlock.mp3"});
    EXPECT_FALSE(inside().mLockSprites[0]->isVisible());
    EXPECT_FALSE(inside().mLockSprites[1]->isVisible());
    EXPECT_EQ(inside().mShuffleShakeStarted, 1);

    runFrames(34);
    EXPECT_EQ(inside().mGameState, State::STATE_SHUFFLE_SHAKE);
    EXPECT_TRUE(TakeSounds().empty());
    runFrames(1);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tpshfl.mp3"});
    EXPECT_EQ(inside().mGameState, State::STATE_SHUFFLE_SWAP);

    // One moved pair a frame until no mark is left, then the captures.
    int pairs = 1;
    while (inside().mGameState == State::STATE_SHUFFLE_SWAP && pairs < 30) {
        runFrames(1);
        ++pairs;
    }
    EXPECT_EQ(inside().mGameState, State::STATE_CAPTURE);
    CBoardData** cells = inside().mBoard->GetBoardState();
    for (int i = 0; i < kCols * kCols; ++i) {
        if (cells[i]->mSelected == 1) continue;
        EXPECT_EQ(cells[i]->mShuffledGridId, -1) << i;
        EXPECT_TRUE(Shows(inside().mGridSprites[i], tintpool_art::CellPicture(cells[i]->mColor))) << i;
        EXPECT_EQ(inside().mGridSprites[i]->getNumberOfRunningActions(), 0u) << i;
    }
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tpcaptr.mp3"});
    ASSERT_TRUE(RunToPlay());
    EXPECT_EQ(TintpoolProbe::sShuffleDelay, 35);
    EXPECT_EQ(inside().mBoard->GetCurrentSelections(), 2);
}

TEST_F(LayerMoveTest, WholeKeyAndShuffleSequenceSoundsInOrder) {
    StartPainted("1 2K 2S 3 4  3 4 3 4 3  4 3L 4 3L 4  3 4 3 4 3  4 3 4 3 4", 3);
    ASSERT_TRUE(RunToPlay());
    EXPECT_EQ(Play(2), (std::vector<std::string>{"tpkey.mp3", "tpunlock.mp3", "tpunlock.mp3", "tpshfl.mp3",
                                                 "tpcaptr.mp3", "tpcaptr.mp3"}));
}

TEST_F(LayerMoveTest, KeyOnABoardWithoutLocksDoesNotStall) {
    StartPainted("1 2K 3 4 5  3 4 3 4 3  4 3 4 3 4  3 4 3 4 3  4 3 4 3 4", 3);
    ASSERT_EQ(inside().mBoard->GetCurrentLock(), 0);
    ASSERT_TRUE(RunToPlay());
    EXPECT_EQ(Play(2), (std::vector<std::string>{"tpkey.mp3", "tpcaptr.mp3"}));
    EXPECT_EQ(inside().mGameState, State::STATE_PLAY);
}

TEST_F(LayerMoveTest, ShuffleAloneShakesThenShowsThePairs) {
    StartPainted("1 2S 3 4 5  3 4 3 4 3  4 3L 4 3 4  3 4 3 4 3  4 3 4 3 4", 3);
    ASSERT_TRUE(RunToPlay());
    inside().mCurrentColor = 2;
    runFrames(1);
    EXPECT_EQ(inside().mGameState, State::STATE_SHUFFLE_SHAKE);
    // The lock stays, dark, and does not shake.
    EXPECT_TRUE(Shows(inside().mGridSprites[11], "99tdna01"));
    EXPECT_EQ(inside().mGridSprites[11]->getNumberOfRunningActions(), 0u);
    EXPECT_GT(inside().mGridSprites[12]->getNumberOfRunningActions(), 0u);
    // The move's own frame counted the first of the 35.
    EXPECT_EQ(FramesUntil(State::STATE_SHUFFLE_SWAP, 40), 34);
    ASSERT_TRUE(RunToPlay());
    EXPECT_TRUE(Shows(inside().mGridSprites[11], "99tdna01"));
    EXPECT_TRUE(inside().mLockSprites[0]->isVisible());
}

TEST_F(LayerMoveTest, KeyMarkFollowsTheKeyCellMovedByTheShuffle) {
    StartPainted("1 2S 3 4 5  3 4 3 4 3  4 5K 4 3 4  3 4 3 4 3  4 3 4 3 4", 3);
    ASSERT_TRUE(RunToPlay());
    inside().mCurrentColor = 2;
    runFrames(1);
    CBoardData** cells = inside().mBoard->GetBoardState();
    int key = -1;
    for (int i = 0; i < kCols * kCols; ++i)
        if (cells[i]->mSpecialType == SPECIAL_KEY) key = i;
    ASSERT_GE(key, 0);
    EXPECT_NE(key, 11) << "the shuffle left the key in place";
    EXPECT_TRUE(inside().mKeySprite->isVisible());
    EXPECT_EQ(inside().mKeySprite->getPosition(), CellCentre(key));
}

TEST_F(LayerMoveTest, RegionCellsShowTheirSidesInTheRegion) {
    StartPainted(
        "1* 1* 1* 2 1* "
        "1* 1* 1* 2 3 "
        "1* 1* 1* 3 2 "
        "2 3 2 3 2 "
        "3 2 3 2 3",
        6);
    ASSERT_TRUE(RunToPlay());
    inside().mCurrentColor = 1;
    runFrames(1);
    struct Case {
        int cell;
        const char* picture;
    };
    const Case cases[] = {
        {0, "99tvdr00"},
        {1, "99tvdlr00"},
        {2, "99tvdl00"},
        {5, "99tvudr00"},
        {6, "99tvudlr00"},
        {10, "99tvur00"},
        {12, "99tvul00"},
        // Last column: the first cell of the next row is no right side.
        {4, "99tvna01"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Shows(inside().mGridSprites[c.cell], c.picture)) << c.cell << " " << c.picture;
        EXPECT_TRUE(inside().mEffectSprites[c.cell]->isVisible()) << c.cell;
        EXPECT_GT(inside().mEffectSprites[c.cell]->getNumberOfRunningActions(), 0u) << c.cell;
    }
    EXPECT_FALSE(inside().mEffectSprites[3]->isVisible());
}

TEST_F(LayerMoveTest, LoneStartCellShowsThePlainColourPicture) {
    StartPainted("1 2 2 2 2  3 4 3 4 3  4 3 4 3 4  3 4 3 4 3  4 3 4 3 4", 6);
    ASSERT_TRUE(RunToPlay());
    inside().mCurrentColor = COLOR_GREEN;
    runFrames(1);
    EXPECT_TRUE(Shows(inside().mGridSprites[0], "99tgna01"));
    EXPECT_EQ(inside().mEffectSprites[0]->getLocalZOrder(), CTintpool::kEffectDepth);
    EXPECT_EQ(inside().mEffectSprites[0]->getPosition(), CellCentre(0));
}

}  // namespace
