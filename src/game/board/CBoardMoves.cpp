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
        if (cell->mColor != played || cell->mSelected == 1 || cell->mActive != 1 || cell->mSpecialType == SPECIAL_LOCK)
            return false;
        cell->mSelected = 1;
        cell->mNewlySelected = 1;
        selections += 1;
        if (cell->mSpecialType == SPECIAL_SHUFFLE) pendingShuffle = index;
        if (cell->mSpecialType == SPECIAL_KEY) pendingKey = index;
        if (absorbed < orderRoom) order[absorbed++] = static_cast<int16_t>(index);
        return true;
    };

    // The run being flooded from lives in locals; the stack holds only the
    // runs waiting to go on. The root is a run of its own cell, which the
    // flood has not taken: it tries the root's right neighbour like the
    // others, and every neighbour off the board is none.
    int32_t first = root;
    int32_t at = root;
    int32_t column = static_cast<int16_t>(root % cols);
    int32_t step = 0;
    // The neighbour a run's first cell was reached from, when it is in the
    // region already: testing it again could only fail. -1 at the root.
    // Every cell but the root is one the flood took, so in the region; the
    // root may be outside it, and then the flood may still take it. The
    // later cells of a run were reached from their left.
    int32_t cameFrom = -1;
    const bool rootInRegion = CheckValidGridId(root) && cells[root]->mSelected == 1;
    int32_t depth = 0;
    for (;;) {
        // A run's later cells were reached from the cell before them.
        const int32_t from = at == first ? cameFrom : at > first ? 1 : 0;
        int32_t next = -1;
        switch (step) {
            case 0:
                if (from != 0 && column != cols - 1 && static_cast<uint32_t>(at + 1) < count && absorb(at + 1)) {
                    next = at + 1;
                    step = 1;
                    break;
                }
                [[fallthrough]];
            case 1:
                if (from != 1 && column != 0 && static_cast<uint32_t>(at - 1) < count && absorb(at - 1)) {
                    next = at - 1;
                    step = 2;
                    break;
                }
                [[fallthrough]];
            case 2:
                if (from != 2 && static_cast<uint32_t>(at + cols) < count && absorb(at + cols)) {
                    next = at + cols;
                    step = 3;
                    break;
                }
                [[fallthrough]];
            case 3:
                if (from != 3 && static_cast<uint32_t>(at - cols) < count && absorb(at - cols)) {
                    next = at - cols;
                    step = 4;
                    break;
                }
                [[fallthrough]];
            default: step = 4;
        }
        if (next >= 0) {
            mFloodStack[depth] =
                FloodFrame{static_cast<int16_t>(first), static_cast<int16_t>(at), static_cast<int16_t>(column),
                           static_cast<int16_t>(step), static_cast<int16_t>(cameFrom)};
            // Steps are right, left, below, above: the way back is the pair's other half.
            cameFrom = depth > 0 || rootInRegion ? (step - 1) ^ 1 : -1;
            ++depth;
            // The new run's first cell; only a root off the board can be
            // negative, and the remainder of a negative index does not
            // carry over.
            column = at < 0 ? next % cols : column + (next == at + 1 ? 1 : next == at - 1 ? -1 : 0);
            first = at = next;
            // The run: right as far as the flood takes cells, or left when
            // the cell was reached from its right. Its last cell has tried
            // that way; back along the run, each cell's neighbour that way
            // is the run's next cell.
            if (cameFrom != 0) {
                while (column != cols - 1 && absorb(at + 1)) {
                    ++at;
                    ++column;
                }
                step = 1;
            } else {
                while (column != 0 && absorb(at - 1)) {
                    --at;
                    --column;
                }
                step = 2;
            }
            continue;
        }
        if (at != first) {
            const int32_t back = at > first ? -1 : 1;
            at += back;
            column += back;
            step = back < 0 ? 1 : 2;
            continue;
        }
        if (depth == 0) break;
        const FloodFrame& parent = mFloodStack[--depth];
        first = parent.first;
        at = parent.at;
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
        if (here->mSelected == 1 || here->mActive != 1 || here->mSpecialType == SPECIAL_LOCK) continue;
        // The record at i qualifies itself, so the search ends.
        long r;
        for (;;) {
            r = do_lrand48() % n;
            const CBoardData* partner = mBoardState[r];
            if (partner->mActive != 0 &&
                (partner->mActive != 1 || (partner->mSelected != 1 && partner->mSpecialType != SPECIAL_LOCK)))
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

int16_t CBoard::CheckForGameOver() const {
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
