#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "BoardPainter.h"

namespace {

// A move and its flood written as the rules state them: plain recursion,
// and every region cell flooded from in index order. The board's own flood
// must visit cells in exactly this order.
class RecursiveBoard : public TestBoard {
public:
    std::vector<int16_t> order;

    int16_t PlayGame(int16_t color) override {
        if (color == -1) return 0;
        mPlayedColor = color;
        mCurrentMove += 1;
        mCurrentSelections = 0;
        CBoardData** cells = GetBoardState();
        for (int i = 0; i < GetMaxGrid(); ++i) cells[i]->mNewlySelected = 0;
        for (int i = 0; i < GetMaxGrid(); ++i)
            if (cells[i]->mActive == 1 && cells[i]->mSelected == 1) cells[i]->mColor = color;
        for (int i = 0; i < GetMaxGrid(); ++i)
            if (cells[i]->mActive == 1 && cells[i]->mSelected == 1) CalculateAdjacentGrids(static_cast<int16_t>(i));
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

    int16_t CalculateAdjacentGrids(int16_t index) override {
        const int16_t cols = GetMaxCol();
        if (index % cols != cols - 1) ChangeAdjacentGrid(static_cast<int16_t>(index + 1));
        if (index % cols != 0) ChangeAdjacentGrid(static_cast<int16_t>(index - 1));
        ChangeAdjacentGrid(static_cast<int16_t>(index + cols));
        ChangeAdjacentGrid(static_cast<int16_t>(index - cols));
        return 1;
    }

    int16_t ChangeAdjacentGrid(int16_t index) override {
        if (!CheckValidGridId(index)) return 0;
        CBoardData* cell = GetBoardState()[index];
        if (cell->mSelected == 1 || cell->mColor != mPlayedColor || cell->mSpecialType == SPECIAL_LOCK) return 1;
        cell->mSelected = 1;
        cell->mNewlySelected = 1;
        mCurrentSelections += 1;
        if (cell->mSpecialType == SPECIAL_SHUFFLE) mPendingShuffleGrid = index;
        if (cell->mSpecialType == SPECIAL_KEY) mPendingKeyGrid = index;
        order.push_back(index);
        CalculateAdjacentGrids(index);
        return 1;
    }
};

void Deal(TestBoard& board, int rows, int cols, const std::vector<int16_t>& layout, long seed) {
    CBoardSettings settings;
    settings.mNumberOfRow = rows;
    settings.mNumberOfCol = cols;
    settings.mMaxMovesForWin = 1000;
    board.InitBoard(&settings);
    srand48(seed);
    board.InitLevel(const_cast<int16_t*>(layout.data()));
}

void ExpectSameCells(CBoard& a, CBoard& b, const char* when) {
    for (int i = 0; i < a.GetMaxGrid(); ++i) {
        const CBoardData* x = a.GetBoardState()[i];
        const CBoardData* y = b.GetBoardState()[i];
        ASSERT_EQ(x->mColor, y->mColor) << when << " cell " << i;
        ASSERT_EQ(x->mSelected, y->mSelected) << when << " cell " << i;
        ASSERT_EQ(x->mNewlySelected, y->mNewlySelected) << when << " cell " << i;
        ASSERT_EQ(x->mSpecialType, y->mSpecialType) << when << " cell " << i;
        ASSERT_EQ(x->mShuffledGridId, y->mShuffledGridId) << when << " cell " << i;
    }
}

// Few colours make long winding regions, which is where a wrong order shows.
TEST(BoardFloodTest, VisitsCellsInTheRecursiveOrder) {
    std::mt19937 random(99);
    for (int round = 0; round < 60; ++round) {
        const int rows = 3 + random() % 14;
        const int cols = 3 + random() % 14;
        std::vector<int16_t> layout(rows * cols);
        for (int16_t& value : layout) value = random() % 7 == 0 ? 0 : 1;
        const long seed = round + 1;

        TestBoard board;
        RecursiveBoard reference;
        Deal(board, rows, cols, layout, seed);
        Deal(reference, rows, cols, layout, seed);
        const int colours = 2 + round % 2;
        // A second deal on the same boards starts from the cells the first
        // one left marked as new.
        for (int deal = 0; deal < 2; ++deal) {
            if (deal == 1) {
                srand48(seed + 500);
                board.InitLevel(layout.data());
                srand48(seed + 500);
                reference.InitLevel(layout.data());
            }
            // Two or three colours only: repaint from the dealt colours.
            for (int i = 0; i < rows * cols; ++i) {
                int16_t color = static_cast<int16_t>(1 + board.GetBoardState()[i]->mColor % colours);
                board.GetBoardState()[i]->mColor = color;
                reference.GetBoardState()[i]->mColor = color;
            }

            for (int move = 0; move < 30 && board.CheckForGameOver() == 0; ++move) {
                const int16_t color = static_cast<int16_t>(1 + random() % colours);
                reference.order.clear();
                const long drawSeed = seed * 1000 + move;
                srand48(drawSeed);
                board.PlayGame(color);
                srand48(drawSeed);
                reference.PlayGame(color);
                const std::vector<int16_t> order(board.GetAbsorbOrder(),
                                                 board.GetAbsorbOrder() + board.GetAbsorbCount());
                ASSERT_EQ(order, reference.order) << "round " << round << " deal " << deal << " move " << move;
                ASSERT_EQ(board.GetCurrentSelections(), reference.GetCurrentSelections());
                ASSERT_EQ(board.GetShuffleDone(), reference.GetShuffleDone());
                ASSERT_EQ(board.GetKeyIsGot(), reference.GetKeyIsGot());
                ExpectSameCells(board, reference, "after a move");
            }
        }
    }
}

// The flood called on its own leaves the pending special cells for the end
// of the move; both floods must note the same ones.
TEST(BoardFloodTest, NotesThePendingSpecialCellsLikeTheRecursion) {
    std::mt19937 random(7);
    int withShuffle = 0, withKey = 0;
    for (int round = 0; round < 200; ++round) {
        std::vector<int16_t> layout(64, 1);
        TestBoard board;
        RecursiveBoard reference;
        Deal(board, 8, 8, layout, round + 1);
        Deal(reference, 8, 8, layout, round + 1);
        for (int i = 0; i < 64; ++i) {
            int16_t color = static_cast<int16_t>(1 + random() % 2);
            board.GetBoardState()[i]->mColor = color;
            reference.GetBoardState()[i]->mColor = color;
        }
        board.SetPlayedColor(1);
        reference.SetPlayedColor(1);
        board.CalculateAdjacentGrids(0);
        reference.CalculateAdjacentGrids(0);
        EXPECT_EQ(board.GetPendingShuffleGrid(), reference.GetPendingShuffleGrid());
        EXPECT_EQ(board.GetPendingKeyGrid(), reference.GetPendingKeyGrid());
        const std::vector<int16_t> order(board.GetAbsorbOrder(), board.GetAbsorbOrder() + board.GetAbsorbCount());
        EXPECT_EQ(order, reference.order);
        withShuffle += board.GetPendingShuffleGrid() != -1 ? 1 : 0;
        withKey += board.GetPendingKeyGrid() != -1 ? 1 : 0;
    }
    EXPECT_GT(withShuffle, 10);
    EXPECT_GT(withKey, 10);
}

// From a cell outside the region the flood may come back to that cell and
// go on from it, as the recursion does.
TEST(BoardFloodTest, FloodFromACellOutsideTheRegionFollowsTheRecursion) {
    std::mt19937 random(5);
    for (int round = 0; round < 100; ++round) {
        const int rows = round == 0 ? 1 : 1 + random() % 6;
        const int cols = round == 0 ? 4 : 1 + random() % 6;
        std::vector<int16_t> layout(rows * cols, 1);
        TestBoard board;
        RecursiveBoard reference;
        Deal(board, rows, cols, layout, round + 1);
        Deal(reference, rows, cols, layout, round + 1);
        for (int i = 0; i < rows * cols; ++i) {
            const int16_t color = static_cast<int16_t>(round == 0 ? 1 : 1 + random() % 2);
            board.GetBoardState()[i]->mColor = color;
            reference.GetBoardState()[i]->mColor = color;
            if (round != 0) continue;
            board.GetBoardState()[i]->mSpecialType = SPECIAL_NONE;
            reference.GetBoardState()[i]->mSpecialType = SPECIAL_NONE;
        }
        // The 1 x 4 board floods from its second cell; the others from any
        // index, those off the board included.
        const int16_t root = static_cast<int16_t>(round == 0 ? 1 : static_cast<int>(random() % (rows * cols + 2)) - 1);
        board.SetPlayedColor(1);
        reference.SetPlayedColor(1);
        board.CalculateAdjacentGrids(root);
        reference.CalculateAdjacentGrids(root);
        const std::vector<int16_t> order(board.GetAbsorbOrder(), board.GetAbsorbOrder() + board.GetAbsorbCount());
        ASSERT_EQ(order, reference.order) << "round " << round << " root " << root;
        ExpectSameCells(board, reference, "after the flood");
        if (round == 0) {
            EXPECT_EQ(order, (std::vector<int16_t>{2, 3, 1}));
        }
    }
}

void* FloodLargestBoard(void* result) {
    TestBoard board;
    CBoardSettings settings;
    settings.mNumberOfRow = 181;
    settings.mNumberOfCol = 181;
    board.InitBoard(&settings);
    board.InitLevel(nullptr);
    for (int i = 0; i < board.GetMaxGrid(); ++i) {
        board.GetBoardState()[i]->mColor = 2;
        board.GetBoardState()[i]->mSpecialType = SPECIAL_NONE;
    }
    board.PlayGame(2);
    *static_cast<int*>(result) = board.GetCurrentSelections();
    return nullptr;
}

// A whole-board flood of the largest grid on a 128 KiB thread stack: deep
// recursion would not fit.
TEST(BoardFloodTest, FloodsTheLargestBoardOnASmallStack) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 128 * 1024);
    int absorbed = -1;
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, FloodLargestBoard, &absorbed), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(absorbed, 181 * 181 - 1);
}

}  // namespace
