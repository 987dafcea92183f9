#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "BoardPainter.h"

namespace {

bool Stays(const CBoardData* cell) {
    return cell->mActive != 1 || cell->mSelected == 1 || cell->mSpecialType == SPECIAL_LOCK;
}

// The shuffle as the rules state it, on the records' places only: where
// each record ends and the mark it carries. Draws from the same seed.
struct ShuffleReplay {
    std::vector<int> from;   // the index each place's record stood at before
    std::vector<int> marks;  // by original index; -1 when never moved
};

ShuffleReplay ReplayShuffle(const std::vector<CBoardData*>& before) {
    const int n = static_cast<int>(before.size());
    ShuffleReplay replay{std::vector<int>(n), std::vector<int>(n, -1)};
    for (int i = 0; i < n; ++i) replay.from[i] = i;
    auto partner = [&](int at) {
        const CBoardData* cell = before[replay.from[at]];
        return cell->mActive != 0 && (cell->mActive != 1 || !Stays(cell));
    };
    for (int i = 0; i < n; ++i) {
        if (Stays(before[replay.from[i]])) continue;
        long r;
        do r = lrand48() % n;
        while (!partner(static_cast<int>(r)));
        if (r >= n - 1) continue;
        std::swap(replay.from[i], replay.from[r]);
        replay.marks[replay.from[i]] = static_cast<int>(r);
        replay.marks[replay.from[r]] = i;
    }
    return replay;
}

// Random shapes, regions and locks; the shuffle cell in the region.
TEST(BoardShuffleTest, MovesOnlyFreeCellsAndMarksWhereTheyCameFrom) {
    std::mt19937 random(2024);
    int movedRecords = 0;
    for (int round = 0; round < 200; ++round) {
        const int rows = 2 + random() % 9;
        const int cols = 2 + random() % 9;
        TestBoard board;
        CBoardSettings settings;
        settings.mNumberOfRow = rows;
        settings.mNumberOfCol = cols;
        board.InitBoard(&settings);
        const int n = rows * cols;
        std::vector<int16_t> layout(n);
        for (int16_t& value : layout) value = random() % 6 == 0 ? 0 : 1;
        layout[0] = 1;
        srand48(round + 1);
        board.InitLevel(layout.data());
        CBoardData** cells = board.GetBoardState();
        for (int i = 0; i < n; ++i) {
            CBoardData* cell = cells[i];
            if (cell->mActive == 0) continue;
            cell->mSpecialType = SPECIAL_NONE;
            cell->mSelected = random() % 3 == 0 ? 1 : 0;
            if (cell->mSelected == 0 && random() % 8 == 0) cell->mSpecialType = SPECIAL_LOCK;
        }
        cells[0]->mSelected = 1;
        cells[0]->mSpecialType = SPECIAL_SHUFFLE;

        const std::vector<CBoardData*> before(cells, cells + n);
        srand48(round + 1000);
        board.SpecialShuffle(0);
        srand48(round + 1000);
        const ShuffleReplay replay = ReplayShuffle(before);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(cells[i], before[replay.from[i]]) << "round " << round << " place " << i;
            EXPECT_EQ(cells[i]->mShuffledGridId, replay.marks[replay.from[i]]) << "round " << round << " place " << i;
        }

        EXPECT_EQ(board.GetShuffleDone(), 1);
        EXPECT_EQ(cells[0]->mSpecialType, SPECIAL_NONE);
        std::vector<CBoardData*> after(cells, cells + n);
        std::vector<CBoardData*> sortedBefore = before;
        std::sort(sortedBefore.begin(), sortedBefore.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, sortedBefore) << "records were lost or duplicated";
        for (int i = 0; i < n; ++i) {
            if (Stays(before[i])) {
                EXPECT_EQ(cells[i], before[i]) << "round " << round << " cell " << i;
                continue;
            }
            EXPECT_FALSE(Stays(cells[i]));
            if (cells[i] != before[i]) {
                ++movedRecords;
                const int16_t from = cells[i]->mShuffledGridId;
                ASSERT_GE(from, 0);
                ASSERT_LT(from, n);
                EXPECT_FALSE(Stays(before[from]));
            }
        }
    }
    EXPECT_GT(movedRecords, 500);
}

// With one free cell the partner draw can only hit that cell: at the last
// index it stays unmarked, anywhere else it is swapped with itself.
TEST(BoardShuffleTest, LastIndexDrawLeavesTheRecordInPlace) {
    struct Case {
        const char* picture;
        int freeCell;
        int16_t mark;
    };
    const Case cases[] = {
        {"1S* 1* 1* 4", 3, -1},
        {"1S* 4 1* .", 1, 1},
    };
    for (const Case& c : cases) {
        TestBoard board;
        PaintBoard(board, 2, 2, c.picture, 4);
        CBoardData* record = board.GetBoardState()[c.freeCell];
        board.SpecialShuffle(0);
        EXPECT_EQ(board.GetBoardState()[c.freeCell], record);
        EXPECT_EQ(record->mShuffledGridId, c.mark) << c.picture;
    }
}

TEST(BoardShuffleTest, OnlyAnAbsorbedShuffleCellShuffles) {
    TestBoard board;
    PaintBoard(board, 2, 2, "1* 2S 3 4", 4);
    board.SpecialShuffle(1);  // not in the region
    board.SpecialShuffle(2);  // no shuffle cell
    board.SpecialShuffle(-3);
    EXPECT_EQ(board.GetShuffleDone(), 0);
    EXPECT_EQ(board.GetBoardState()[1]->mSpecialType, SPECIAL_SHUFFLE);
}

TEST(BoardShuffleTest, KeyTravelsWithItsRecord) {
    int keyMoved = 0;
    for (long seed = 1; seed <= 30; ++seed) {
        TestBoard board;
        PaintBoard(board, 2, 3, "1S* 2 3 4K 5 6", 4);
        CBoardData* key = board.GetBoardState()[3];
        srand48(seed);
        board.SpecialShuffle(0);
        int found = -1;
        for (int i = 0; i < 6; ++i)
            if (board.GetBoardState()[i]->mSpecialType == SPECIAL_KEY) found = i;
        ASSERT_NE(found, -1);
        EXPECT_EQ(board.GetBoardState()[found], key);
        EXPECT_EQ(key->mColor, 4);
        keyMoved += found != 3 ? 1 : 0;
    }
    EXPECT_GT(keyMoved, 0);
}

}  // namespace
