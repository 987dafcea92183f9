#include "game/board/CBoard.h"

#include <ctime>
#include <utility>

#include "game/board/BoardLog.h"
#include "game/board/BoardRandom.h"

CBoard::CBoard() { do_srand48(static_cast<long>(time(nullptr))); }

CBoard::~CBoard() { FreeCells(); }

void CBoard::FreeCells() {
    delete[] mBoardState;
    delete[] mCellStore;
    delete[] mFloodStack;
    delete[] mAbsorbOrder;
    mBoardState = nullptr;
    mCellStore = nullptr;
    mFloodStack = nullptr;
    mAbsorbOrder = nullptr;
    mAbsorbCount = 0;
}

int16_t CBoard::InitBoard(CBoardSettings* settings) {
    if (settings) {
        int32_t rows = settings->mNumberOfRow > 0 ? settings->mNumberOfRow : mMaxRow;
        int32_t cols = settings->mNumberOfCol > 0 ? settings->mNumberOfCol : mMaxCol;
        if (static_cast<int64_t>(rows) * cols > kMaxCells) {
            BoardLog("board of %d x %d cells exceeds %d cells, keeping %d x %d", rows, cols, kMaxCells, mMaxRow,
                     mMaxCol);
        } else {
            mMaxRow = rows;
            mMaxCol = cols;
        }
        if (settings->mColorRangeStart > 0) mColorRangeStartValue = settings->mColorRangeStart;
        if (settings->mColorRangeEnd > 0) mColorRangeEndValue = settings->mColorRangeEnd;
        if (settings->mMinNumberOfLocks > 0) mMinLock = settings->mMinNumberOfLocks;
        if (settings->mMaxNumberOfLocks > 0) mMaxLock = settings->mMaxNumberOfLocks;
        if (settings->mMaxMovesForWin > 0) mMaxMove = settings->mMaxMovesForWin;
    } else {
        BoardLog("InitBoard without settings, keeping the defaults");
    }

    // A range given backwards is taken as the same range the right way round,
    // so a level can always be dealt.
    if (mColorRangeStartValue > mColorRangeEndValue) {
        BoardLog("colour range %d..%d is backwards, using %d..%d", mColorRangeStartValue, mColorRangeEndValue,
                 mColorRangeEndValue, mColorRangeStartValue);
        std::swap(mColorRangeStartValue, mColorRangeEndValue);
    }
    if (mMinLock > mMaxLock) {
        BoardLog("lock range %d..%d is backwards, using %d..%d", mMinLock, mMaxLock, mMaxLock, mMinLock);
        std::swap(mMinLock, mMaxLock);
    }

    FreeCells();
    mMaxGrid = mMaxRow * mMaxCol;
    mCellStore = new CBoardData[mMaxGrid];
    mBoardState = new CBoardData*[mMaxGrid];
    for (int32_t i = 0; i < mMaxGrid; ++i) mBoardState[i] = &mCellStore[i];
    // Every frame of the flood's stack stands for a distinct absorbed cell.
    mFloodStack = new FloodFrame[mMaxGrid + 1];
    mAbsorbOrder = new int16_t[mMaxGrid];
    return 1;
}

int16_t CBoard::ResetLevel() {
    mShuffleDone = 0;
    mPlayedColor = -1;
    mTargetColor = -1;
    mCurrentMove = 0;
    mCurrentLock = 0;
    mKeyIsGot = 0;
    mStartSelectedGrid = -1;
    mCurrentSelections = 0;
    mPendingShuffleGrid = -1;
    mPendingKeyGrid = -1;
    mAbsorbCount = 0;
    mAbsorbListed = false;
    if (!mBoardState) return 1;
    for (int32_t i = 0; i < mMaxGrid; ++i) {
        CBoardData* cell = mBoardState[i];
        cell->mColor = 0;
        cell->mSelected = 0;
        cell->mShuffledGridId = -1;
        cell->mActive = 1;
        cell->mSpecialType = SPECIAL_NONE;
    }
    return 1;
}

int16_t CBoard::InitLevel(int16_t* layout) {
    if (!mBoardState) {
        BoardLog("InitLevel before InitBoard, nothing dealt");
        return 1;
    }
    ResetLevel();
    if (layout) {
        for (int32_t i = 0; i < mMaxGrid; ++i) mBoardState[i]->mActive = layout[i];
    }

    const long colours = mColorRangeEndValue - mColorRangeStartValue + 1;
    for (int32_t i = 0; i < mMaxGrid; ++i) {
        CBoardData* cell = mBoardState[i];
        if (cell->mActive != 0) cell->mColor = static_cast<int16_t>(mColorRangeStartValue + do_lrand48() % colours);
    }
    mTargetColor = static_cast<int32_t>(mColorRangeStartValue + do_lrand48() % colours);

    for (int32_t i = 0; i < mMaxGrid; ++i) {
        if (mBoardState[i]->mActive != 0) {
            mBoardState[i]->mSelected = 1;
            mStartSelectedGrid = i;
            break;
        }
    }
    if (mStartSelectedGrid < 0) BoardLog("level has no playable cell");

    if (!PlaceSpecial(SPECIAL_SHUFFLE)) BoardLog("no cell left for the shuffle cell");
    if (!PlaceSpecial(SPECIAL_KEY)) BoardLog("no cell left for the key cell");

    const int32_t wanted = mMinLock + static_cast<int32_t>(do_lrand48() % (mMaxLock - mMinLock + 1));
    int32_t placed = 0;
    while (placed < wanted && PlaceSpecial(SPECIAL_LOCK)) ++placed;
    if (placed < wanted) BoardLog("room for %d of %d lock cells only", placed, wanted);
    mCurrentLock = placed;
    return 1;
}

bool CBoard::IsEligibleForSpecial(int32_t index) const {
    const CBoardData* cell = mBoardState[index];
    return cell->mActive != 0 && index != mStartSelectedGrid &&
           (cell->mActive != 1 || cell->mSpecialType == SPECIAL_NONE);
}

int32_t CBoard::CountEligibleForSpecial() const {
    int32_t count = 0;
    for (int32_t i = mMaxGrid / 3; i < mMaxGrid; ++i) count += IsEligibleForSpecial(i) ? 1 : 0;
    return count;
}

bool CBoard::PlaceSpecial(int16_t kind) {
    // Counting first keeps the draws of a placeable level as they are while
    // a level without room cannot spin forever.
    if (CountEligibleForSpecial() == 0) return false;
    const int32_t third = mMaxGrid / 3;
    for (;;) {
        const int16_t index = static_cast<int16_t>(third + do_lrand48() % (mMaxGrid - third));
        if (IsEligibleForSpecial(index)) {
            mBoardState[index]->mSpecialType = kind;
            return true;
        }
    }
}

int16_t CBoard::SetDataSuffledGridid(int16_t index, int16_t value) {
    if (mBoardState && index >= 0 && index < mMaxGrid) mBoardState[index]->mShuffledGridId = value;
    return 1;
}
