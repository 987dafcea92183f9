#include <utility>

#include "game/board/BoardRandom.h"
#include "game/board/CBoard.h"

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
    // Every cell of the region floods, in index order. A cell absorbed
    // during this pass is skipped: the flood that took it has already tried
    // all four of its neighbours, and nothing becomes absorbable within a
    // move, so flooding from it again could change nothing.
    for (int32_t i = 0; i < mMaxGrid; ++i) {
        const CBoardData* cell = mBoardState[i];
        if (cell->mActive == 1 && cell->mSelected == 1 && cell->mNewlySelected == 0)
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

void CBoard::FloodFrom(int16_t root) {
    const int32_t cols = mMaxCol;
    // The cell being flooded from lives in locals; the stack holds only the
    // cells waiting to go on with their next neighbour.
    int16_t at = root;
    int16_t column = static_cast<int16_t>(root % cols);
    int16_t step = 0;
    // The neighbour the flood came from, when it is in the region already:
    // testing it again could only fail. -1 at the root, and after a root
    // outside the region, which the flood may still take.
    int16_t cameFrom = -1;
    int32_t depth = 0;
    for (;;) {
        int16_t next = 0;
        int16_t nextColumn = column;
        bool absorbed = false;
        for (; step < 4 && !absorbed; ++step) {
            if (step == cameFrom) continue;
            if (step == 0) {
                if (column == cols - 1) continue;
                next = static_cast<int16_t>(at + 1);
                nextColumn = static_cast<int16_t>(column + 1);
            } else if (step == 1) {
                if (column == 0) continue;
                next = static_cast<int16_t>(at - 1);
                nextColumn = static_cast<int16_t>(column - 1);
            } else {
                next = static_cast<int16_t>(step == 2 ? at + cols : at - cols);
                nextColumn = column;
            }
            absorbed = AbsorbCell(next);
        }
        if (absorbed) {
            mFloodStack[depth++] = FloodFrame{at, column, step, cameFrom};
            // Steps are right, left, below, above: the way back is the pair's other half.
            const bool fromRegion = CheckValidGridId(at) && mBoardState[at]->mSelected == 1;
            cameFrom = fromRegion ? static_cast<int16_t>((step - 1) ^ 1) : -1;
            // Only a root outside the board can be negative, and the
            // remainder of a negative index does not carry over.
            if (at < 0) nextColumn = static_cast<int16_t>(next % cols);
            at = next;
            column = nextColumn;
            step = 0;
            continue;
        }
        if (depth == 0) return;
        const FloodFrame& parent = mFloodStack[--depth];
        at = parent.index;
        column = parent.column;
        step = parent.nextNeighbour;
        cameFrom = parent.cameFrom;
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
