// Speed of a move, and proof that a move allocates nothing.
#include <benchmark/benchmark.h>

#include <queue>
#include <vector>

#include "game/board/CBoard.h"
#include "support/AllocationCounter.h"
#include "support/Growth.h"

using bench::gAllocations;

namespace {

// Moves on the default 10 x 10 board, cycling through the colours and dealing
// afresh every 20 moves (the deal is not timed).
void BM_MoveDefaultBoard(benchmark::State& state) {
    CBoard board;
    board.InitBoard(nullptr);
    srand48(1);
    board.InitLevel(nullptr);
    long allocations = 0;
    int16_t color = 1;
    int moves = 0;
    for (auto _ : state) {
        if (++moves == 20) {
            state.PauseTiming();
            board.InitLevel(nullptr);
            moves = 0;
            state.ResumeTiming();
        }
        const long before = gAllocations;
        board.PlayGame(color);
        allocations += gAllocations - before;
        color = static_cast<int16_t>(color % 6 + 1);
        benchmark::DoNotOptimize(board.GetCurrentSelections());
    }
    state.counters["allocs_per_move"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoveDefaultBoard);

// Every cell in colour 2 and none special, the start cell alone in the
// region: a move in 2 floods the whole board. Not timed.
void PaintWholeFlood(CBoard& board) {
    CBoardData** cells = board.GetBoardState();
    for (int i = 0; i < board.GetMaxGrid(); ++i) {
        cells[i]->mColor = 2;
        cells[i]->mSpecialType = SPECIAL_NONE;
        cells[i]->mSelected = i == 0 ? 1 : 0;
        cells[i]->mNewlySelected = 0;
    }
}

void InitSquareBoard(CBoard& board, int16_t side) {
    CBoardSettings settings;
    settings.mNumberOfRow = side;
    settings.mNumberOfCol = side;
    board.InitBoard(&settings);
    board.InitLevel(nullptr);
}

constexpr int16_t kLargestSide = 181;

// One move that floods the largest board (181 x 181) whole from its start cell.
void BM_FloodWholeLargestBoard(benchmark::State& state) {
    CBoard board;
    InitSquareBoard(board, kLargestSide);
    const int n = board.GetMaxGrid();
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PaintWholeFlood(board);
        state.ResumeTiming();
        const long before = gAllocations;
        board.PlayGame(2);
        allocations += gAllocations - before;
        if (board.GetCurrentSelections() != n - 1) state.SkipWithError("board not flooded whole");
    }
    state.counters["allocs_per_move"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["cells"] = n;
}
BENCHMARK(BM_FloodWholeLargestBoard)->Unit(benchmark::kMicrosecond);

// The peers of the whole-board move: breadth-first floods with a queue over
// the same cells from the same start, taking a cell by the move's rule and
// marking it as the move does, but with none of the rest of a move's work
// (no depth-first order, no region pass, no tallies). The plain one as it
// is usually written, a standard queue and the board's own test of a cell;
// the lean one with a queue made once and the tests written out.
void BM_PlainQueueFloodLargestBoard(benchmark::State& state) {
    CBoard board;
    InitSquareBoard(board, kLargestSide);
    const int n = board.GetMaxGrid();
    const int cols = board.GetMaxCol();
    CBoardData** cells = board.GetBoardState();
    for (auto _ : state) {
        state.PauseTiming();
        PaintWholeFlood(board);
        state.ResumeTiming();
        const int16_t color = 2;
        std::queue<int16_t> queue;
        queue.push(0);
        int taken = 0;
        while (!queue.empty()) {
            const int16_t at = queue.front();
            queue.pop();
            const int16_t neighbours[4] = {static_cast<int16_t>(at % cols != cols - 1 ? at + 1 : -1),
                                           static_cast<int16_t>(at % cols != 0 ? at - 1 : -1),
                                           static_cast<int16_t>(at + cols), static_cast<int16_t>(at - cols)};
            for (int16_t next : neighbours) {
                if (!board.CheckValidGridId(next)) continue;
                CBoardData* cell = cells[next];
                if (cell->mSelected == 1 || cell->mColor != color || cell->mSpecialType == SPECIAL_LOCK) continue;
                cell->mSelected = 1;
                cell->mNewlySelected = 1;
                ++taken;
                queue.push(next);
            }
        }
        benchmark::DoNotOptimize(taken);
        if (taken != n - 1) state.SkipWithError("board not flooded whole");
    }
    state.counters["cells"] = n;
}
BENCHMARK(BM_PlainQueueFloodLargestBoard)->Unit(benchmark::kMicrosecond);

void BM_LeanQueueFloodLargestBoard(benchmark::State& state) {
    CBoard board;
    InitSquareBoard(board, kLargestSide);
    const int n = board.GetMaxGrid();
    const int cols = board.GetMaxCol();
    CBoardData** cells = board.GetBoardState();
    std::vector<int32_t> queue(static_cast<size_t>(n));
    for (auto _ : state) {
        state.PauseTiming();
        PaintWholeFlood(board);
        state.ResumeTiming();
        const int16_t color = 2;
        size_t head = 0, tail = 0;
        queue[tail++] = 0;
        int taken = 0;
        const auto offer = [&](int32_t next) {
            CBoardData* cell = cells[next];
            if (cell->mActive != 1 || cell->mSelected == 1 || cell->mColor != color ||
                cell->mSpecialType == SPECIAL_LOCK)
                return;
            cell->mSelected = 1;
            cell->mNewlySelected = 1;
            ++taken;
            queue[tail++] = next;
        };
        while (head < tail) {
            const int32_t at = queue[head++];
            const int32_t column = at % cols;
            if (column + 1 < cols) offer(at + 1);
            if (column > 0) offer(at - 1);
            if (at + cols < n) offer(at + cols);
            if (at >= cols) offer(at - cols);
        }
        benchmark::DoNotOptimize(taken);
        if (taken != n - 1) state.SkipWithError("board not flooded whole");
    }
    state.counters["cells"] = n;
}
BENCHMARK(BM_LeanQueueFloodLargestBoard)->Unit(benchmark::kMicrosecond);

// A whole-board move on boards of 90 x 90 and 181 x 181 cells.
void BM_FloodGrowth(benchmark::State& state) {
    CBoard small, large;
    InitSquareBoard(small, 90);
    InitSquareBoard(large, kLargestSide);
    bench::measureGrowth(state, small.GetMaxGrid(), large.GetMaxGrid(), [&](long cells, bench::Stopwatch& watch) {
        CBoard& board = cells == small.GetMaxGrid() ? small : large;
        PaintWholeFlood(board);
        watch.start();
        board.PlayGame(2);
        watch.stop();
    });
}
BENCHMARK(BM_FloodGrowth)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
