#include <utility>

#include "game/board/BoardRandom.h"
#include "game/board/CBoard.h"

int16_t CBoard::CheckValidGridId(int16_t index) const {
    return (mBoardState && index >= 0 && index < mMaxGrid && mBoardState[index]->mActive == 1) ? 1
                                                                                               : 0;
}

int16_t CBoard::PlayGame(int16_t color) {
    if (color == -1) return 0;
    mPlayedColor = color;
    mCurrentMove += 1;
    mCurrentSelections = 0;
    mAbsorbCount = 0;
    if (!mBoardState) return 1;

    for (int32_t i = 0; i < mMaxGrid; ++i) {
        CBoardData* cell = mBoardState[i];
        cell->mNewlySelected = 0;
        if (cell->mActive == 1 && cell->mSelected == 1) cell->mColor = color;
    }
    // Cells absorbed during this pass are flooded from again when the pass
    // reaches them.
    for (int32_t i = 0; i < mMaxGrid; ++i) {
        const CBoardData* cell = mBoardState[i];
        if (cell->mActive == 1 && cell->mSelected == 1)
            CalculateAdjacentGrids(static_cast<int16_t>(i));
    }
    // The flood is complete before the shuffle and the unlocking act.
    if (mPendingShuffleGrid != -1) {
        SpecialShuffle(static_cast<int16_t>(mPendingShuffleGrid));
        mPendingShuffleGrid = -1;
    }
    if (mPendingKeyGrid != -1) {
        ResetLockKey(static_cast<int16_t>(mPendingKeyGrid));
        mPendingKeyGrid = -1;
    }
    return 1;
}

bool CBoard::AbsorbCell(int16_t index) {
    if (!CheckValidGridId(index)) return false;
    CBoardData* cell = mBoardState[index];
    if (cell->mSelected == 1 || cell->mColor != mPlayedColor || cell->mSpecialType == SPECIAL_LOCK)
        return false;
    cell->mSelected = 1;
    cell->mNewlySelected = 1;
    mCurrentSelections += 1;
    if (cell->mSpecialType == SPECIAL_SHUFFLE) mPendingShuffleGrid = index;
    if (cell->mSpecialType == SPECIAL_KEY) mPendingKeyGrid = index;
    if (mAbsorbCount < mMaxGrid) mAbsorbOrder[mAbsorbCount++] = index;
    return true;
}

void CBoard::FloodFrom(int16_t root) {
    const int32_t cols = mMaxCol;
    int32_t depth = 0;
    mFloodStack[depth++] = FloodFrame{root, 0};
    while (depth > 0) {
        FloodFrame& frame = mFloodStack[depth - 1];
        const int16_t at = frame.index;
        int16_t next;
        switch (frame.nextNeighbour++) {
            case 0:
                if (at % cols == cols - 1) continue;
                next = static_cast<int16_t>(at + 1);
                break;
            case 1:
                if (at % cols == 0) continue;
                next = static_cast<int16_t>(at - 1);
                break;
            case 2:
                next = static_cast<int16_t>(at + cols);
                break;
            case 3:
                next = static_cast<int16_t>(at - cols);
                break;
            default:
                --depth;
                continue;
        }
        if (AbsorbCell(next)) mFloodStack[depth++] = FloodFrame{next, 0};
    }
}

int16_t CBoard::CalculateAdjacentGrids(int16_t index) {
    if (!mBoardState) return 0;
    FloodFrom(index);
    return 1;
}

int16_t CBoard::ChangeAdjacentGrid(int16_t index) {
    if (!CheckValidGridId(index)) return 0;
    if (AbsorbCell(index)) FloodFrom(index);
    return 1;
}

int16_t CBoard::SpecialShuffle(int16_t index) {
    if (!mBoardState || index < 0 || index >= mMaxGrid) return 1;
    CBoardData* used = mBoardState[index];
    if (used->mSelected != 1 || used->mSpecialType != SPECIAL_SHUFFLE) return 1;
    used->mSpecialType = SPECIAL_NONE;

    const int32_t n = mMaxGrid;
    for (int32_t i = 0; i < n; ++i) {
        const CBoardData* here = mBoardState[i];
        if (here->mSelected == 1 || here->mActive != 1 || here->mSpecialType == SPECIAL_LOCK)
            continue;
        // The record at i qualifies itself, so the search ends.
        long r;
        for (;;) {
            r = do_lrand48() % n;
            const CBoardData* partner = mBoardState[r];
            if (partner->mActive != 0 &&
                (partner->mActive != 1 ||
                 (partner->mSelected != 1 && partner->mSpecialType != SPECIAL_LOCK)))
                break;
        }
        if (r < n - 1) {
            std::swap(mBoardState[i], mBoardState[r]);
            mBoardState[i]->mShuffledGridId = static_cast<int16_t>(r);
            mBoardState[r]->mShuffledGridId = static_cast<int16_t>(i);
        }
    }
    mShuffleDone = 1;
    return 1;
}

int16_t CBoard::ResetLockKey(int16_t index) {
    if (!mBoardState || index < 0 || index >= mMaxGrid) return 1;
    CBoardData* key = mBoardState[index];
    if (key->mSelected != 1 || key->mActive != 1 || key->mSpecialType != SPECIAL_KEY) return 1;
    key->mSpecialType = SPECIAL_NONE;
    mKeyIsGot = 1;
    for (int32_t i = 0; i < mMaxGrid; ++i) {
        if (mBoardState[i]->mSpecialType == SPECIAL_LOCK) mBoardState[i]->mSpecialType = SPECIAL_NONE;
    }
    return 1;
}

int16_t CBoard::CheckForGameOver() {
    if (mCurrentMove > mMaxMove) return 2;
    if (!mBoardState) return 0;
    bool allSelected = true;
    bool noTargetLeft = true;
    for (int32_t i = 0; i < mMaxGrid; ++i) {
        const CBoardData* cell = mBoardState[i];
        if (cell->mActive != 1 || cell->mSelected == 1) continue;
        allSelected = false;
        if (mKeyIsGot != 1 || cell->mColor == mTargetColor) noTargetLeft = false;
    }
    if (allSelected) return mPlayedColor == mTargetColor ? 1 : 2;
    if (noTargetLeft) return 2;
    return mCurrentMove < mMaxMove ? 0 : 2;
}
