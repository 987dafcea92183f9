#pragma once

#include <cstdint>
#include <vector>

#include "game/CTintpool.h"

// The one view of the game layer's inside, for its tests and benchmarks: its
// fields under their own names, bound to one layer, and the steps a test
// drives by itself.
class TintpoolProbe {
public:
    explicit TintpoolProbe(CTintpool& game)
        : mBoard(game.mBoard),
          mMaxLevels(game.mMaxLevels),
          mLevels(game.mLevels),
          mPuzzleOrder(game.mPuzzleOrder),
          mPuzzleIndex(game.mPuzzleIndex),
          mCurrentPuzzle(game.mCurrentPuzzle),
          mLevelLayout(game.mLevelLayout),
          mGameState(game.mGameState),
          mCurrentColor(game.mCurrentColor),
          mPreviousColor(game.mPreviousColor),
          mNewPuzzle(game.mNewPuzzle),
          mLostWithMovesLeft(game.mLostWithMovesLeft),
          mShuffleShakeStarted(game.mShuffleShakeStarted),
          mLockGrids(game.mLockGrids),
          mRevealIndex(game.mRevealIndex),
          mScore(game.mScore),
          mStepBonus(game.mStepBonus),
          mBonusDelay(game.mBonusDelay),
          mStepBonusDelay(game.mStepBonusDelay),
          mGridSprites(game.mGridSprites),
          mEffectSprites(game.mEffectSprites),
          mLockSprites(game.mLockSprites),
          mKeySprite(game.mKeySprite),
          mShuffleSprite(game.mShuffleSprite),
          mHudSprite(game.mHudSprite),
          mMultiplierSprite(game.mMultiplierSprite),
          mTargetBonusSprite(game.mTargetBonusSprite),
          mLevelSprite(game.mLevelSprite),
          mMovesLeftSprite(game.mMovesLeftSprite),
          mMovesLabel(game.mMovesLabel),
          mScoreLabel(game.mScoreLabel),
          mBonusScoreLabel(game.mBonusScoreLabel),
          mStepBonusLabel(game.mStepBonusLabel),
          mGame(game) {}

    // The class-wide counts.
    static inline uint16_t& sBoardShakeDelay = CTintpool::sBoardShakeDelay;
    static inline uint16_t& sShuffleDelay = CTintpool::sShuffleDelay;
    static inline uint16_t& sLockResetDelay = CTintpool::sLockResetDelay;
    static inline int16_t& sCaptureSoundIndex = CTintpool::sCaptureSoundIndex;
    static inline int16_t& sLockSpriteIndex = CTintpool::sLockSpriteIndex;

    void GeneratePuzzleNumber() { mGame.GeneratePuzzleNumber(); }
    int16_t LoadLevelForGame(int16_t puzzle, int16_t gridCount, int16_t*& layout) {
        return mGame.LoadLevelForGame(puzzle, gridCount, layout);
    }
    void DisplayScore() { mGame.DisplayScore(); }
    void ReportLevelEnd(CTintpool::LevelEnd end) { mGame.ReportLevelEnd(end); }

    CBoard*& mBoard;
    int32_t& mMaxLevels;
    std::vector<int32_t>& mLevels;
    std::vector<int32_t>& mPuzzleOrder;
    int32_t& mPuzzleIndex;
    int32_t& mCurrentPuzzle;
    int16_t*& mLevelLayout;
    int32_t& mGameState;
    int32_t& mCurrentColor;
    int32_t& mPreviousColor;
    int32_t& mNewPuzzle;
    int32_t& mLostWithMovesLeft;
    int32_t& mShuffleShakeStarted;
    std::vector<int32_t>& mLockGrids;
    int32_t& mRevealIndex;
    int32_t& mScore;
    int32_t& mStepBonus;
    int32_t& mBonusDelay;
    int32_t& mStepBonusDelay;
    std::vector<engine::Sprite*>& mGridSprites;
    std::vector<engine::Sprite*>& mEffectSprites;
    std::vector<engine::Sprite*>& mLockSprites;
    engine::Sprite*& mKeySprite;
    engine::Sprite*& mShuffleSprite;
    engine::Sprite*& mHudSprite;
    engine::Sprite*& mMultiplierSprite;
    engine::Sprite*& mTargetBonusSprite;
    engine::Sprite*& mLevelSprite;
    engine::Sprite*& mMovesLeftSprite;
    engine::LabelBMFont*& mMovesLabel;
    engine::LabelBMFont*& mScoreLabel;
    engine::LabelBMFont*& mBonusScoreLabel;
    engine::LabelBMFont*& mStepBonusLabel;

private:
    CTintpool& mGame;
};
