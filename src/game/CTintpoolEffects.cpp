#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "game/CTintpool.h"
#include "game/TintpoolArt.h"
#include "game/TintpoolSounds.h"
#include "game/board/BoardRandom.h"
#include "handset/HandSet.h"

void CTintpool::SetBoardShake() {
    if (mGameState != STATE_HUD_INTRO) return;
    for (int32_t i = 0; i < mBoard->GetMaxGrid(); ++i) {
        if (!IsPlayable(i)) continue;
        const long pick = do_lrand48_2() % 4;
        const char* name = tintpool_art::kBoardShake[pick];
        mCellAnimations.Run(i, mGridSprites[i], engine::AnimationCache::shared().getAnimation(name), name,
                            CellShakeTag);
    }
    mGameState = STATE_BOARD_SHAKE;
    PlayTintpoolSound(TintpoolSound::BoardSetup);
}

void CTintpool::SetShuffleShakeAnimation() {
    if (mBoard->GetShuffleDone() != 1) return;
    for (int32_t i = 0; i < mBoard->GetMaxGrid(); ++i) {
        const CBoardData* cell = Cell(i);
        if (cell->mActive == 1 && cell->mSelected != 1 && cell->mSpecialType != SPECIAL_LOCK) ShakeCell(i);
    }
    mGameState = STATE_SHUFFLE_SHAKE;
    mShuffleShakeStarted = 1;
}

void CTintpool::SetNextLockReset() {
    if (mGameState != STATE_UNLOCK) return;
    const int32_t locks = static_cast<int32_t>(mLockSprites.size());
    const int32_t current = mBoard->GetCurrentLock() < locks ? mBoard->GetCurrentLock() : locks;
    while (mNextLockReset < current && mLockGrids[mNextLockReset] < 0) ++mNextLockReset;
    // No lock left to blast (a key on a board without locks): go on at once.
    if (mNextLockReset >= current) {
        FinishLockSequence();
        return;
    }
    const int32_t k = mNextLockReset;
    const int32_t at = mLockGrids[k];
    StopCellActions(at);
    LoadColoredImage(static_cast<int16_t>(at), Cell(at)->mColor, SPECIAL_NONE);
    mBlastingLock = k;
    mLockBlasts[k].Run(mLockSprites[k], tintpool_art::kLockBlast, LockBlastTag);
    mNextLockReset += 1;
    PlayTintpoolSound(TintpoolSound::Unlock);
}

void CTintpool::EndOfLockBlastAnimation() {
    if (mBlastingLock >= 0 && mBlastingLock < static_cast<int32_t>(mLockSprites.size()))
        mLockSprites[mBlastingLock]->setVisible(false);
    mBlastingLock = -1;
    if (mGameState != STATE_UNLOCK) return;
    if (mNextLockReset < mBoard->GetCurrentLock())
        SetNextLockReset();
    else
        FinishLockSequence();
}

void CTintpool::FinishLockSequence() {
    // The shuffle of the same move is shown after the last blast.
    if (mShuffleShakeStarted == 0 && mBoard->GetShuffleDone() == 1)
        SetShuffleShakeAnimation();
    else
        mGameState = STATE_CAPTURE;
}

void CTintpool::SetGameOverSprites() {
    for (int32_t i = 0; i < mBoard->GetMaxGrid(); ++i) {
        const CBoardData* cell = Cell(i);
        if (cell->mActive != 1 || cell->mSelected == 1) continue;
        ShowPicture(mGridSprites[i], tintpool_art::kDarkCell);
        StopEffectActions(i);
        mEffectSprites[i]->setVisible(false);
    }
    if (mLostWithMovesLeft == 1) {
        mHudSprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        mHudSprite->setPosition(mPlacement.mHudPosition.x + mPlacement.mHudSize.width / 2,
                                mPlacement.mHudPosition.y - mPlacement.mHudSize.height / 2);
        mHudSprite->stopAllActions();
        ShowPicture(mHudSprite, tintpool_art::kHudLostWithMovesLeft);
    } else if (HandSet::mEnabled) {
        mMovesLeftSprite->setVisible(true);
    }
}
