// Speed of a move, and proof that a move allocates nothing.
#include <benchmark/benchmark.h>

#include "game/board/CBoard.h"
#include "support/AllocationCounter.h"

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

// One move that floods the largest board (181 x 181) whole from its start cell.
void BM_FloodWholeLargestBoard(benchmark::State& state) {
    CBoard board;
    CBoardSettings settings;
    settings.mNumberOfRow = 181;
    settings.mNumberOfCol = 181;
    board.InitBoard(&settings);
    board.InitLevel(nullptr);
    CBoardData** cells = board.GetBoardState();
    const int n = board.GetMaxGrid();
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < n; ++i) {
            cells[i]->mColor = 2;
            cells[i]->mSpecialType = SPECIAL_NONE;
            cells[i]->mSelected = i == 0 ? 1 : 0;
        }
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

}  // namespace

BENCHMARK_MAIN();
