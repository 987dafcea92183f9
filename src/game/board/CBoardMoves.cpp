#include <utility>

#include "game/board/BoardRandom.h"
#include "game/board/CBoard.h"

int16_t CBoard::PlayGame(int16_t color) {
    if (color == -1) return 0;
    mPlayedColor = color;
    mCurrentMove += 1;
    mCurrentSelections = 0;
    if (!mBoardState) {
        mAbsorbCount = 0;
        return 1;
    }

    // The cells the last move took are the only ones marked new, unless
    // the level was dealt since or the list ran full.
    if (mAbsorbListed && mAbsorbCount < mMaxGrid) {
        for (int32_t k = 0; k < mAbsorbCount; ++k) mBoardState[mAbsorbOrder[k]]->mNewlySelected = 0;
    } else {
        for (int32_t i = 0; i < mMaxGrid; ++i) mBoardState[i]->mNewlySelected = 0;
    }
    mAbsorbCount = 0;
    mAbsorbListed = true;
    // Every cell of the region takes the colour and floods, in index order,
    // in one pass: a cell the flood takes already has the colour, and no
    // flood can take a region cell, so painting as the pass goes changes
    // nothing. A cell absorbed during this pass is skipped: the flood that
    // took it has already tried all four of its neighbours, and nothing
    // becomes absorbable within a move, so flooding from it again could
    // change nothing.
    for (int32_t i = 0; i < mMaxGrid; ++i) {
        CBoardData* cell = mBoardState[i];
        if (cell->mActive != 1 || cell->mSelected != 1 || cell->mNewlySelected != 0) continue;
        cell->mColor = color;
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
    CBoardData** const cells = mBoardState;
    const int32_t cols = mMaxCol;
    const uint32_t count = static_cast<uint32_t>(mMaxGrid);
    const int32_t played = mPlayedColor;
    // The move's tallies stay in locals while the flood runs.
    int32_t selections = mCurrentSelections;
    int32_t absorbed = mAbsorbCount;
    int32_t pendingShuffle = mPendingShuffleGrid;
    int32_t pendingKey = mPendingKeyGrid;
    int16_t* const order = mAbsorbOrder;
    const int32_t orderRoom = mMaxGrid;
    // AbsorbCell's rule, for an index the caller has range-checked.
    const auto absorb = [&](int32_t index) {
        CBoardData* cell = cells[index];
        if (cell->mActive != 1 || cell->mSelected == 1 || cell->mColor != played ||
            cell->mSpecialType == SPECIAL_LOCK)
            return false;
        cell->mSelected = 1;
        cell->mNewlySelected = 1;
        selections += 1;
        if (cell->mSpecialType == SPECIAL_SHUFFLE) pendingShuffle = index;
        if (cell->mSpecialType == SPECIAL_KEY) pendingKey = index;
        if (absorbed < orderRoom) order[absorbed++] = static_cast<int16_t>(index);
        return true;
    };

    // The cell being flooded from lives in locals; the stack holds only the
    // cells waiting to go on with their next neighbour.
    int32_t at = root;
    int32_t column = static_cast<int16_t>(root % cols);
    int32_t step = 0;
    // The neighbour the flood came from, when it is in the region already:
    // testing it again could only fail. -1 at the root. Every cell but the
    // root is one the flood took, so in the region; the root may be outside
    // it, and then the flood may still take it.
    int32_t cameFrom = -1;
    const bool rootInRegion = CheckValidGridId(root) && cells[root]->mSelected == 1;
    int32_t depth = 0;
    for (;;) {
        int32_t next = 0;
        int32_t nextColumn = column;
        bool took = false;
        for (; step < 4 && !took; ++step) {
            if (step == cameFrom) continue;
            if (step == 0) {
                if (column == cols - 1) continue;
                next = at + 1;
                nextColumn = column + 1;
            } else if (step == 1) {
                if (column == 0) continue;
                next = at - 1;
                nextColumn = column - 1;
            } else {
                next = step == 2 ? at + cols : at - cols;
                nextColumn = column;
            }
            // Off the board above or below, or past its ends from a root off it.
            if (static_cast<uint32_t>(next) >= count) continue;
            took = absorb(next);
        }
        if (took) {
            mFloodStack[depth] = FloodFrame{static_cast<int16_t>(at), static_cast<int16_t>(column),
                                            static_cast<int16_t>(step), static_cast<int16_t>(cameFrom)};
            // Steps are right, left, below, above: the way back is the pair's other half.
            cameFrom = depth > 0 || rootInRegion ? (step - 1) ^ 1 : -1;
            ++depth;
            // Only a root off the board can be negative, and the remainder
            // of a negative index does not carry over.
            if (at < 0) nextColumn = next % cols;
            at = next;
            column = nextColumn;
            step = 0;
            continue;
        }
        if (depth == 0) break;
        const FloodFrame& parent = mFloodStack[--depth];
        at = parent.index;
        column = parent.column;
        step = parent.nextNeighbour;
        cameFrom = parent.cameFrom;
    }
    mCurrentSelections = selections;
    mAbsorbCount = absorbed;
    mPendingShuffleGrid = pendingShuffle;
    mPendingKeyGrid = pendingKey;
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
