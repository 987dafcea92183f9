#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardPainter.h"

namespace {

struct Step {
    int16_t color;
    std::string region;  // RegionPicture after the move
    int over;            // CheckForGameOver after the move
};

struct RulesCase {
    const char* name;
    int rows, cols;
    const char* picture;
    int16_t target;
    int maxMoves;
    int overBeforeFirstMove;
    std::vector<Step> steps;
};

const RulesCase kCases[] = {
    {"FirstMoveRecoloursStartAndAbsorbsOnlyThePlayedColour",
     2,
     3,
     "2 2 3 "
     "2 4 4",
     3,
     10,
     0,
     {{2, "##o/#oo", 0}, {4, "##o/###", 0}, {3, "###/###", 1}}},
    {"StartNeighboursWaitForAMoveInTheirColour",
     1,
     3,
     "3 3 5",
     5,
     10,
     0,
     {{3, "##o", 0}, {3, "##o", 0}, {5, "###", 1}}},
    // The key's move leaves the locks it opens; a move in the region's own
    // colour then takes them.
    {"KeyMoveLeavesTheLocksItOpensForALaterMove",
     2,
     3,
     "1 2K 2L "
     "1 2L 3",
     3,
     10,
     0,
     {{2, "##o/ooo", 0}, {2, "###/o#o", 0}, {1, "###/##o", 0}, {3, "###/###", 1}}},
    {"LastColumnNeverFloodsIntoTheNextRow",
     2,
     3,
     ". 1 1 "
     "1 . 2",
     2,
     10,
     0,
     {{1, ".##/o.o", 0}, {2, ".##/o.#", 0}}},
    {"FirstColumnNeverFloodsIntoThePreviousRow",
     2,
     3,
     "1 . 1 "
     "1 . 2",
     2,
     10,
     0,
     {{1, "#.o/#.o", 0}}},
    {"HolesAreNeverAbsorbedAndNeverCounted",
     2,
     3,
     "1 2 2 "
     ". 2 .",
     2,
     10,
     0,
     {{2, "###/.#.", 1}}},
    {"OnlyTheStartCellPlayableIsLostAtOnce", 2, 2, ". 3 . .", 3, 10, 2, {}},
    {"CompletingInAnotherColourLosesWithMovesLeft", 1, 3, "1 2 2", 3, 10, 0, {{2, "###", 2}}},
    {"CompletingInTheTargetOnTheLastAllowedMoveWins", 1, 3, "1 2 3", 3, 2, 0, {{2, "##o", 0}, {3, "###", 1}}},
    {"MoveLimitReachedWithCellsLeftLoses", 1, 3, "1 2 3", 3, 1, 0, {{2, "##o", 2}}},
    {"NoTargetLeftAfterTheKeyLosesAtOnce", 1, 4, "1 2K 3 2", 3, 10, 0, {{2, "##oo", 0}, {3, "###o", 2}}},
    {"NoTargetLeftBeforeTheKeyPlaysOn", 1, 4, "1 2 3 2K", 3, 10, 0, {{2, "##oo", 0}, {3, "###o", 0}}},
};

void PrintTo(const RulesCase& c, std::ostream* out) { *out << c.name; }

class BoardRulesTest : public ::testing::TestWithParam<RulesCase> {};

TEST_P(BoardRulesTest, PlaysTheCase) {
    const RulesCase& c = GetParam();
    TestBoard board;
    PaintBoard(board, c.rows, c.cols, c.picture, c.target, c.maxMoves);
    EXPECT_EQ(board.CheckForGameOver(), c.overBeforeFirstMove);
    int moves = 0;
    for (const Step& step : c.steps) {
        EXPECT_EQ(board.PlayGame(step.color), 1);
        ++moves;
        EXPECT_EQ(board.GetCurrentMove(), moves);
        EXPECT_EQ(RegionPicture(board), step.region) << "after move " << moves;
        EXPECT_EQ(board.CheckForGameOver(), step.over) << "after move " << moves;
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, BoardRulesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardMoveTest, NoColourIsNoMove) {
    TestBoard board;
    PaintBoard(board, 1, 3, "1 2 3", 3);
    EXPECT_EQ(board.PlayGame(-1), 0);
    EXPECT_EQ(board.GetCurrentMove(), 0);
    EXPECT_EQ(board.GetCurrentSelections(), 0);
    EXPECT_EQ(board.GetBoardState()[0]->mColor, 1);
}

TEST(BoardMoveTest, CountsAndMarksTheCellsOfTheLastMoveOnly) {
    TestBoard board;
    PaintBoard(board, 2, 3, "1 2 2 2 3 3", 3);
    board.PlayGame(2);
    EXPECT_EQ(board.GetCurrentSelections(), 3);
    board.PlayGame(3);
    EXPECT_EQ(board.GetCurrentSelections(), 2);
    std::string newly;
    for (int i = 0; i < 6; ++i) newly += board.GetBoardState()[i]->mNewlySelected ? '1' : '0';
    EXPECT_EQ(newly, "000011");
}

TEST(BoardMoveTest, KeyOpensEveryLockAndIsUsedUp) {
    TestBoard board;
    PaintBoard(board, 2, 3, "1 2K 4L 5L 5 4L", 5);
    board.PlayGame(2);
    EXPECT_EQ(board.GetKeyIsGot(), 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(board.GetBoardState()[i]->mSpecialType, SPECIAL_NONE);
    EXPECT_EQ(board.GetPendingKeyGrid(), -1);
}

// Shuffle and key in one move: the shuffle comes first, while the locks still
// hold their cells in place; the key then opens them.
TEST(BoardMoveTest, ShuffleBeforeUnlockInTheSameMove) {
    for (long seed = 1; seed <= 40; ++seed) {
        TestBoard board;
        PaintBoard(board, 3, 4,
                   "1 2S 2K 3 "
                   "4L 5 6 3 "
                   "5L 4 6L 1",
                   3);
        CBoardData** cells = board.GetBoardState();
        CBoardData* locked[] = {cells[4], cells[8], cells[10]};
        srand48(seed);
        board.PlayGame(2);
        EXPECT_EQ(board.GetShuffleDone(), 1);
        EXPECT_EQ(board.GetKeyIsGot(), 1);
        EXPECT_EQ(cells[4], locked[0]);
        EXPECT_EQ(cells[8], locked[1]);
        EXPECT_EQ(cells[10], locked[2]);
        EXPECT_EQ(cells[4]->mSpecialType, SPECIAL_NONE);
    }
}

TEST(BoardMoveTest, ShuffledCellsNextToTheRegionWaitForTheNextMove) {
    // The one free cell of colour 1 starts out of reach; wherever the shuffle
    // puts it, it joins the region only with the next move in its colour.
    int landedNextToRegion = 0;
    for (long seed = 1; seed <= 40; ++seed) {
        TestBoard board;
        PaintBoard(board, 2, 3, "1 1S 3 3 3 1", 3);
        srand48(seed);
        board.PlayGame(1);
        ASSERT_EQ(board.GetShuffleDone(), 1);
        EXPECT_EQ(RegionPicture(board), "##o/ooo");
        int one = -1;
        for (int i = 2; i < 6; ++i)
            if (board.GetBoardState()[i]->mColor == 1) one = i;
        ASSERT_NE(one, -1);
        if (one == 5) continue;
        ++landedNextToRegion;
        board.PlayGame(1);
        EXPECT_EQ(board.GetBoardState()[one]->mSelected, 1);
    }
    EXPECT_GT(landedNextToRegion, 0);
}

}  // namespace
