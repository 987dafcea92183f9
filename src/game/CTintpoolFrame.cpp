#include "engine/render/Sprite.h"
#include "game/CTintpool.h"
#include "game/TintpoolSounds.h"

void CTintpool::ProcessGameWorld() {
    SetBoardRandomColors();
    SetCurrentColor();
    SetResetLockAnimation();
    ShuffleColor();
    SetScoreAnimation();
    CalculateDelay();
    CheckForGameOver();
}

void CTintpool::ShuffleNumbers() {
    for (size_t i = 0; i < mRevealOrder.size(); ++i) mRevealOrder[i] = static_cast<int32_t>(i);
}

void CTintpool::SetBoardRandomColors() {
    if (mGameState == STATE_BOARD_SHAKE) {
        sBoardShakeDelay -= 1;
        if (sBoardShakeDelay == 0) {
            mGameState = STATE_REVEAL;
            sBoardShakeDelay = kBoardShakeFrames;
            mRevealIndex = 0;
            ShuffleNumbers();
        }
    }
    if (mGameState != STATE_REVEAL) return;
    const int32_t cells = mBoard->GetMaxGrid();
    while (mRevealIndex < cells && !IsPlayable(mRevealOrder[mRevealIndex])) ++mRevealIndex;
    if (mRevealIndex < cells) {
        const int32_t i = mRevealOrder[mRevealIndex];
        LoadColoredImage(static_cast<int16_t>(i), Cell(i)->mColor, Cell(i)->mSpecialType);
        if (i == mBoard->GetStartSelectedGrid()) mStartCell.Run(mGridSprites[i], mStartAnimation.get(), "99tstart");
        mRevealIndex += 1;
    }
    if (mRevealIndex >= cells) mGameState = STATE_PLAY;
}

void CTintpool::SetCurrentColor() {
    if (mGameState != STATE_PLAY || mCurrentColor == -1) return;
    // The multiplier's end gives the play state back after the frame's end
    // test, so a press can arrive on a finished board; the end test decides.
    if (mBoard->CheckForGameOver() != 0) {
        mCurrentColor = -1;
        return;
    }
    const int16_t keyBefore = mBoard->GetKeyIsGot();
    mBoard->PlayGame(static_cast<int16_t>(mCurrentColor));
    CalculateScore();

    const bool keyCollected = keyBefore != 1 && mBoard->GetKeyIsGot() == 1;
    RedrawBoard(keyCollected);
    if (keyCollected) {
        PlayTintpoolSound(TintpoolSound::Key);
        mGameState = STATE_UNLOCK_DELAY;
    }
    if (mBoard->GetShuffleDone() == 1 && mShuffleShakeStarted == 0 && mGameState == STATE_PLAY)
        SetShuffleShakeAnimation();

    mPreviousColor = mCurrentColor;
    mCurrentColor = -1;
    if (mBoard->GetCurrentMove() <= mBoard->GetMaxMove()) UpdateMovesLabel();
    if (mGameState == STATE_PLAY) mGameState = STATE_CAPTURE;
}

void CTintpool::SetResetLockAnimation() {
    if (mGameState != STATE_UNLOCK_DELAY) return;
    sLockResetDelay -= 1;
    if (sLockResetDelay != 0) return;
    mGameState = STATE_UNLOCK;
    SetNextLockReset();
    sLockResetDelay = kLockResetFrames;
}

void CTintpool::ShuffleColor() {
    if (mGameState == STATE_SHUFFLE_SHAKE) {
        sShuffleDelay -= 1;
        if (sShuffleDelay == 0) {
            PlayTintpoolSound(TintpoolSound::Shuffle);
            mGameState = STATE_SHUFFLE_SWAP;
            sShuffleDelay = kShuffleFrames;
        }
    }
    if (mGameState != STATE_SHUFFLE_SWAP) return;
    const int32_t cells = mBoard->GetMaxGrid();
    for (int32_t i = 0; i < cells; ++i) {
        const CBoardData* cell = Cell(i);
        if (cell->mShuffledGridId == -1 || cell->mSelected == 1) continue;
        const int32_t j = cell->mShuffledGridId;
        StopCellActions(i);
        LoadColoredImage(static_cast<int16_t>(i), cell->mColor, SPECIAL_NONE);
        if (j >= 0 && j < cells) {
            StopCellActions(j);
            LoadColoredImage(static_cast<int16_t>(j), Cell(j)->mColor, SPECIAL_NONE);
            mBoard->SetDataSuffledGridid(static_cast<int16_t>(j), -1);
        }
        mBoard->SetDataSuffledGridid(static_cast<int16_t>(i), -1);
        return;
    }
    for (int32_t i = 0; i < cells; ++i) {
        const CBoardData* cell = Cell(i);
        if (cell->mActive != 1 || cell->mSelected == 1 || cell->mSpecialType == SPECIAL_LOCK) continue;
        StopCellActions(i);
        LoadColoredImage(static_cast<int16_t>(i), cell->mColor, SPECIAL_NONE);
    }
    mGameState = STATE_CAPTURE;
}

void CTintpool::SetScoreAnimation() {
    if (mGameState != STATE_CAPTURE) return;
    const int32_t cells = mBoard->GetMaxGrid();
    for (int32_t i = sCaptureSoundIndex < 0 ? 0 : sCaptureSoundIndex; i < cells; ++i) {
        if (Cell(i)->mNewlySelected != 1) continue;
        PlayTintpoolSound(TintpoolSound::Capture);
        sCaptureSoundIndex = static_cast<int16_t>(i + 1);
        return;
    }
    sCaptureSoundIndex = 0;
    mGameState = STATE_MULTIPLIER;
    const int16_t absorbed = mBoard->GetCurrentSelections();
    if (absorbed <= 4) {
        mGameState = STATE_PLAY;
    } else if (absorbed <= 8) {
        PlayTintpoolSound(TintpoolSound::Double);
        StartMultiplier(0);
    } else {
        PlayTintpoolSound(TintpoolSound::FiveTimes);
        StartMultiplier(1);
    }
}

void CTintpool::CheckForGameOver() {
    if (mGameState != STATE_PLAY) return;
    const int16_t result = mBoard->CheckForGameOver();
    if (result == 1) {
        CalculateBonus();
        StartTargetBonus();
    } else if (result == 2) {
        mLostWithMovesLeft = mBoard->GetCurrentMove() < mBoard->GetMaxMove() ? 1 : 0;
        SetGameOverSprites();
        mGameState = STATE_LOST;
    }
}
