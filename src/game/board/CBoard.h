#pragma once

#include <cstdint>

#include "game/board/CBoardData.h"
#include "game/board/CBoardSettings.h"

// The puzzle without any drawing: a grid of cells, the flooded region that
// grows from the start cell, the special cells and the win/loss rule.
// Order of use: construction, InitBoard once, then per level InitLevel and
// any number of PlayGame / CheckForGameOver pairs.
class CBoard {
public:
    // Cell indices are signed 16-bit, which bounds the grid.
    static constexpr int32_t kMaxCells = 32767;

    CBoard();
    virtual ~CBoard();
    CBoard(const CBoard&) = delete;
    CBoard& operator=(const CBoard&) = delete;

    virtual int16_t InitBoard(CBoardSettings* settings);
    // layout: mMaxGrid cell values (1 playable, 0 hole), or null for all playable.
    virtual int16_t InitLevel(int16_t* layout);
    virtual int16_t ResetLevel();
    // Returns 0 for colour -1 (no move), else 1.
    virtual int16_t PlayGame(int16_t color);
    // 0 play on, 1 won, 2 lost.
    virtual int16_t CheckForGameOver() const;

    // The flood: offers the four neighbours of a cell (right, left, below,
    // above), depth-first.
    virtual int16_t CalculateAdjacentGrids(int16_t index);
    // Absorbs one cell when it qualifies, then floods on from it. 0 for an
    // index outside the board or on a hole.
    virtual int16_t ChangeAdjacentGrid(int16_t index);
    int16_t CheckValidGridId(int16_t index) const {
        return (mBoardState && index >= 0 && index < mMaxGrid && mBoardState[index]->mActive == 1) ? 1 : 0;
    }

    virtual int16_t SpecialShuffle(int16_t index);
    virtual int16_t ResetLockKey(int16_t index);
    int16_t SetDataSuffledGridid(int16_t index, int16_t value);

    CBoardData** GetBoardState() { return mBoardState; }
    const CBoardData* const* GetBoardState() const { return mBoardState; }

    int16_t GetTargetColor() const { return static_cast<int16_t>(mTargetColor); }
    int16_t GetMaxRow() const { return static_cast<int16_t>(mMaxRow); }
    int16_t GetMaxCol() const { return static_cast<int16_t>(mMaxCol); }
    int16_t GetMaxGrid() const { return static_cast<int16_t>(mMaxGrid); }
    int16_t GetCurrentLock() const { return static_cast<int16_t>(mCurrentLock); }
    int16_t GetMaxLock() const { return static_cast<int16_t>(mMaxLock); }
    int16_t GetCurrentMove() const { return static_cast<int16_t>(mCurrentMove); }
    int16_t GetMaxMove() const { return static_cast<int16_t>(mMaxMove); }
    int16_t GetColorRangeStartValue() const { return static_cast<int16_t>(mColorRangeStartValue); }
    int16_t GetColorRangeEndValue() const { return static_cast<int16_t>(mColorRangeEndValue); }
    int16_t GetShuffleDone() const { return static_cast<int16_t>(mShuffleDone); }
    int16_t GetKeyIsGot() const { return static_cast<int16_t>(mKeyIsGot); }
    int16_t GetStartSelectedGrid() const { return static_cast<int16_t>(mStartSelectedGrid); }
    int16_t GetCurrentSelections() const { return static_cast<int16_t>(mCurrentSelections); }
    int16_t GetPlayedColor() const { return static_cast<int16_t>(mPlayedColor); }
    int16_t GetMinLock() const { return static_cast<int16_t>(mMinLock); }
    // Special cells absorbed by the running move and not yet handled; -1 for none.
    int16_t GetPendingShuffleGrid() const { return static_cast<int16_t>(mPendingShuffleGrid); }
    int16_t GetPendingKeyGrid() const { return static_cast<int16_t>(mPendingKeyGrid); }
    // Cells in the order the last move absorbed them (GetCurrentSelections() entries).
    const int16_t* GetAbsorbOrder() const { return mAbsorbOrder; }
    int32_t GetAbsorbCount() const { return mAbsorbCount; }

protected:
    CBoardData** mBoardState = nullptr;
    int32_t mMaxRow = 10;
    int32_t mMaxCol = 10;
    int32_t mMaxGrid = 100;
    int32_t mPlayedColor = -1;
    int32_t mTargetColor = -1;
    int32_t mColorRangeStartValue = 1;
    int32_t mColorRangeEndValue = 6;
    int32_t mMinLock = 1;
    int32_t mMaxLock = 3;
    int32_t mMaxMove = 10;
    int32_t mCurrentMove = 0;
    int32_t mCurrentLock = 0;
    int32_t mShuffleDone = 0;
    int32_t mKeyIsGot = 0;
    int32_t mStartSelectedGrid = -1;
    int32_t mCurrentSelections = -1;
    int32_t mPendingShuffleGrid = -1;
    int32_t mPendingKeyGrid = -1;

    // Marks one cell as absorbed when it qualifies (no flooding on from it).
    // Inline: the flood calls it four times per cell.
    bool AbsorbCell(int16_t index) {
        if (!CheckValidGridId(index)) return false;
        CBoardData* cell = mBoardState[index];
        if (cell->mSelected == 1 || cell->mColor != mPlayedColor || cell->mSpecialType == SPECIAL_LOCK) return false;
        cell->mSelected = 1;
        cell->mNewlySelected = 1;
        mCurrentSelections += 1;
        if (cell->mSpecialType == SPECIAL_SHUFFLE) mPendingShuffleGrid = index;
        if (cell->mSpecialType == SPECIAL_KEY) mPendingKeyGrid = index;
        if (mAbsorbCount < mMaxGrid) mAbsorbOrder[mAbsorbCount++] = index;
        return true;
    }

private:
    // The flood takes the cells to the right of a cell it enters in one
    // run, as the recursion does (right comes first), and then goes back
    // along the run trying each cell's other neighbours: a frame stands for
    // a run waiting to go on.
    struct FloodFrame {
        int16_t first;          // the cell the run was entered at
        int16_t at;             // the run's cell being flooded from, first..last
        int16_t column;         // at's column, carried instead of divided
        int16_t nextNeighbour;  // 0 right, 1 left, 2 below, 3 above, 4 done
        int16_t cameFrom;       // the step from first back to its parent, -1 for none
    };

    void FreeCells();
    // Depth-first flood from one cell, in the order of the plain recursion
    // but on a stack the board owns, so a large board cannot overflow the
    // thread's stack.
    void FloodFrom(int16_t index);
    // False when no eligible cell is left for a special cell of this kind.
    bool PlaceSpecial(int16_t kind);
    int32_t CountEligibleForSpecial() const;
    bool IsEligibleForSpecial(int32_t index) const;

    CBoardData* mCellStore = nullptr;  // the records, one block
    FloodFrame* mFloodStack = nullptr;
    int16_t* mAbsorbOrder = nullptr;
    int32_t mAbsorbCount = 0;
    // Whether the absorb order holds every cell marked new since the deal.
    bool mAbsorbListed = false;
};
