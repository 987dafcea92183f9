#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "BoardPainter.h"
#include "game/board/BoardLog.h"

namespace {

std::vector<std::string> gLog;

class BoardDealTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        SetBoardLogSink([](const char* line) { gLog.push_back(line); });
    }
    void TearDown() override { SetBoardLogSink(nullptr); }

    static bool Logged(const std::string& part) {
        for (const std::string& line : gLog)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

int CountKind(CBoard& board, int16_t kind) {
    int count = 0;
    for (int i = 0; i < board.GetMaxGrid(); ++i) count += board.GetBoardState()[i]->mSpecialType == kind ? 1 : 0;
    return count;
}

// The deal draws colours in cell order, then the target, then the special
// cells by rejection; a seed must replay it draw for draw.
TEST_F(BoardDealTest, DrawsInTheFixedOrder) {
    for (long seed : {1L, 77L, 123456L}) {
        CBoard board;
        board.InitBoard(nullptr);
        srand48(seed);
        board.InitLevel(nullptr);

        srand48(seed);
        CBoardData** cells = board.GetBoardState();
        for (int i = 0; i < 100; ++i) EXPECT_EQ(cells[i]->mColor, 1 + lrand48() % 6) << i;
        EXPECT_EQ(board.GetTargetColor(), 1 + lrand48() % 6);
        std::vector<int16_t> kinds(100, SPECIAL_NONE);
        auto place = [&](int16_t kind) {
            for (;;) {
                long index = 33 + lrand48() % 67;
                if (kinds[index] == SPECIAL_NONE) {
                    kinds[index] = kind;
                    return;
                }
            }
        };
        place(SPECIAL_SHUFFLE);
        place(SPECIAL_KEY);
        long locks = 1 + lrand48() % 3;
        EXPECT_EQ(board.GetCurrentLock(), locks);
        for (long k = 0; k < locks; ++k) place(SPECIAL_LOCK);
        for (int i = 0; i < 100; ++i) EXPECT_EQ(cells[i]->mSpecialType, kinds[i]) << i;
    }
}

TEST_F(BoardDealTest, SeededDealsKeepTheirInvariants) {
    std::vector<int16_t> layout(100, 1);
    for (int i : {0, 1, 11, 45, 46, 55, 56, 99}) layout[i] = 0;  // a few holes
    std::set<int> lockCounts;
    CBoard board;
    board.InitBoard(nullptr);
    for (long seed = 1; seed <= 300; ++seed) {
        srand48(seed);
        board.InitLevel(seed % 2 ? layout.data() : nullptr);
        CBoardData** cells = board.GetBoardState();
        const int16_t start = board.GetStartSelectedGrid();
        EXPECT_EQ(start, seed % 2 ? 2 : 0);
        EXPECT_GE(board.GetTargetColor(), 1);
        EXPECT_LE(board.GetTargetColor(), 6);
        lockCounts.insert(board.GetCurrentLock());
        EXPECT_EQ(CountKind(board, SPECIAL_SHUFFLE), 1);
        EXPECT_EQ(CountKind(board, SPECIAL_KEY), 1);
        EXPECT_EQ(CountKind(board, SPECIAL_LOCK), board.GetCurrentLock());
        for (int i = 0; i < 100; ++i) {
            const CBoardData* cell = cells[i];
            EXPECT_EQ(cell->mSelected, i == start ? 1 : 0);
            if (cell->mActive == 0) {
                EXPECT_EQ(cell->mColor, 0);
                EXPECT_EQ(cell->mSpecialType, SPECIAL_NONE);
                continue;
            }
            EXPECT_GE(cell->mColor, 1);
            EXPECT_LE(cell->mColor, 6);
            if (cell->mSpecialType != SPECIAL_NONE) {
                EXPECT_GE(i, 33) << "seed " << seed;
                EXPECT_NE(i, start);
            }
        }
    }
    EXPECT_EQ(lockCounts, (std::set<int>{1, 2, 3}));
}

TEST_F(BoardDealTest, SettingsOfZeroOrLessKeepTheDefaults) {
    CBoard board;
    CBoardSettings settings;
    settings.mNumberOfCol = 0;
    settings.mNumberOfRow = 12;
    settings.mMinNumberOfLocks = -1;
    settings.mMaxNumberOfLocks = 2;
    settings.mMaxMovesForWin = 0;
    board.InitBoard(&settings);
    EXPECT_EQ(board.GetMaxCol(), 10);
    EXPECT_EQ(board.GetMaxRow(), 12);
    EXPECT_EQ(board.GetMaxGrid(), 120);
    EXPECT_EQ(board.GetMinLock(), 1);
    EXPECT_EQ(board.GetMaxLock(), 2);
    EXPECT_EQ(board.GetMaxMove(), 10);
    EXPECT_EQ(board.GetCurrentSelections(), -1);
}

TEST_F(BoardDealTest, BackwardsRangesAreTurnedRoundAndLogged) {
    CBoard board;
    CBoardSettings settings;
    settings.mColorRangeStart = 5;
    settings.mColorRangeEnd = 2;
    settings.mMinNumberOfLocks = 3;
    settings.mMaxNumberOfLocks = 1;
    board.InitBoard(&settings);
    EXPECT_EQ(board.GetColorRangeStartValue(), 2);
    EXPECT_EQ(board.GetColorRangeEndValue(), 5);
    EXPECT_EQ(board.GetMinLock(), 1);
    EXPECT_EQ(board.GetMaxLock(), 3);
    EXPECT_TRUE(Logged("colour range 5..2 is backwards"));
    EXPECT_TRUE(Logged("lock range 3..1 is backwards"));
    std::set<int> colours;
    for (long seed = 1; seed <= 20; ++seed) {
        srand48(seed);
        board.InitLevel(nullptr);
        for (int i = 0; i < board.GetMaxGrid(); ++i) colours.insert(board.GetBoardState()[i]->mColor);
        EXPECT_GE(board.GetCurrentLock(), 1);
        EXPECT_LE(board.GetCurrentLock(), 3);
    }
    EXPECT_EQ(colours, (std::set<int>{2, 3, 4, 5}));
}

TEST_F(BoardDealTest, GridBeyondSixteenBitIndicesIsRefused) {
    CBoard board;
    CBoardSettings settings;
    settings.mNumberOfRow = 200;
    settings.mNumberOfCol = 200;
    board.InitBoard(&settings);
    EXPECT_EQ(board.GetMaxGrid(), 100);
    EXPECT_TRUE(Logged("exceeds"));
    settings.mNumberOfRow = 181;
    settings.mNumberOfCol = 181;
    board.InitBoard(&settings);
    EXPECT_EQ(board.GetMaxGrid(), 181 * 181);
}

// Too few eligible cells: what fits is placed, the rest logged, and the deal
// ends instead of drawing for ever.
struct ShortfallCase {
    int eligible;  // playable cells from index 33 on, besides row 0
    int shuffles, keys, locks;
};

class BoardShortfallTest : public BoardDealTest, public ::testing::WithParamInterface<ShortfallCase> {};

TEST_P(BoardShortfallTest, PlacesWhatFits) {
    const ShortfallCase& c = GetParam();
    CBoard board;
    CBoardSettings settings;
    settings.mMinNumberOfLocks = 3;
    settings.mMaxNumberOfLocks = 3;
    board.InitBoard(&settings);
    std::vector<int16_t> layout(100, 0);
    for (int i = 0; i < 10; ++i) layout[i] = 1;
    for (int k = 0; k < c.eligible; ++k) layout[90 + k] = 1;
    srand48(5);
    board.InitLevel(layout.data());
    EXPECT_EQ(CountKind(board, SPECIAL_SHUFFLE), c.shuffles);
    EXPECT_EQ(CountKind(board, SPECIAL_KEY), c.keys);
    EXPECT_EQ(CountKind(board, SPECIAL_LOCK), c.locks);
    EXPECT_EQ(board.GetCurrentLock(), c.locks);
    EXPECT_EQ(Logged("room for") || Logged("no cell left"), c.eligible < 5);
}

INSTANTIATE_TEST_SUITE_P(Deal, BoardShortfallTest,
                         ::testing::Values(ShortfallCase{0, 0, 0, 0}, ShortfallCase{1, 1, 0, 0},
                                           ShortfallCase{3, 1, 1, 1}, ShortfallCase{5, 1, 1, 3},
                                           ShortfallCase{8, 1, 1, 3}));

// With the first third empty the start cell is among the cells special
// cells are drawn from; it never becomes one, even when the others are few.
TEST_F(BoardDealTest, StartCellBeyondTheFirstThirdTakesNoSpecialCell) {
    CBoard board;
    CBoardSettings settings;
    settings.mMinNumberOfLocks = 3;
    settings.mMaxNumberOfLocks = 3;
    board.InitBoard(&settings);
    std::vector<int16_t> layout(100, 0);
    for (int i = 40; i <= 45; ++i) layout[i] = 1;
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        board.InitLevel(layout.data());
        ASSERT_EQ(board.GetStartSelectedGrid(), 40);
        EXPECT_EQ(board.GetBoardState()[40]->mSpecialType, SPECIAL_NONE) << "seed " << seed;
        EXPECT_EQ(CountKind(board, SPECIAL_LOCK), 3) << "seed " << seed;
    }
}

TEST_F(BoardDealTest, ResetLevelClearsTheLevelButKeepsTheShape) {
    CBoard board;
    CBoardSettings settings;
    settings.mNumberOfRow = 6;
    settings.mMaxMovesForWin = 25;
    board.InitBoard(&settings);
    std::vector<int16_t> layout(60, 1);
    layout[59] = 0;
    srand48(3);
    board.InitLevel(layout.data());
    board.PlayGame(board.GetBoardState()[1]->mColor);
    board.ResetLevel();
    EXPECT_EQ(board.GetCurrentMove(), 0);
    EXPECT_EQ(board.GetTargetColor(), -1);
    EXPECT_EQ(board.GetStartSelectedGrid(), -1);
    EXPECT_EQ(board.GetCurrentSelections(), 0);
    EXPECT_EQ(board.GetCurrentLock(), 0);
    for (int i = 0; i < 60; ++i) {
        const CBoardData* cell = board.GetBoardState()[i];
        EXPECT_EQ(cell->mActive, 1);
        EXPECT_EQ(cell->mSelected, 0);
        EXPECT_EQ(cell->mColor, 0);
        EXPECT_EQ(cell->mSpecialType, SPECIAL_NONE);
        EXPECT_EQ(cell->mShuffledGridId, -1);
    }
    EXPECT_EQ(board.GetMaxGrid(), 60);
    EXPECT_EQ(board.GetMaxMove(), 25);
}

}  // namespace
