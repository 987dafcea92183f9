// The level lab's cost: a strong player on 1000 deals of one puzzle; the
// time the strong player takes over each deal, with its tail; and how that
// time grows with the board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "PuzzleEvaluator.h"
#include "StrongPlayer.h"
#include "game/board/BoardRandom.h"
#include "game/board/CBoard.h"
#include "support/Growth.h"

namespace {

// The full default board: the largest of the sample puzzles.
void BM_ThousandDealsOfOnePuzzle(benchmark::State& state) {
    EvaluateOptions options;
    options.deals = 1000;
    const PuzzleEvaluator evaluator(options);
    const CBoardSettings settings;
    const std::vector<int16_t> layout(settings.mNumberOfRow * settings.mNumberOfCol, 1);
    for (auto _ : state) {
        const PuzzleStats stats = evaluator.Evaluate(settings, layout, 1);
        state.counters["won"] = stats.Wins();
        state.counters["mean_moves"] = stats.MeanMoves();
    }
}
BENCHMARK(BM_ThousandDealsOfOnePuzzle)->Iterations(1)->Unit(benchmark::kSecond);

// The seconds the strong player takes over each of `deals` deals of a
// board of rows x cols, every cell playable, dealt as the lab deals.
std::vector<double> StrongPlayerDealTimes(int16_t rows, int16_t cols, int deals) {
    CBoardSettings settings;
    settings.mNumberOfRow = rows;
    settings.mNumberOfCol = cols;
    const PlayOptions play;
    settings.mMaxMovesForWin = static_cast<int16_t>(play.moveCap + 1);
    CBoard board;
    board.InitBoard(&settings);
    std::vector<int16_t> cells(static_cast<size_t>(board.GetMaxGrid()), 1);
    const uint64_t seed = 1000003u + 1;
    do_srand48(static_cast<long>(seed & 0x7fffffff));
    StrongPlayer player(play, seed);
    std::vector<double> times;
    for (int d = 0; d < deals; ++d) {
        board.InitLevel(cells.data());
        const auto begin = std::chrono::steady_clock::now();
        const PlayResult result = player.Play(board);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        benchmark::DoNotOptimize(result.moves);
    }
    return times;
}

double Share(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

// 1000 deals of the 10 x 10 board; the benchmark's time is the mean deal.
void BM_StrongPlayerDealTimes(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        times = StrongPlayerDealTimes(10, 10, 1000);
        double total = 0;
        for (double t : times) total += t;
        state.SetIterationTime(total / static_cast<double>(times.size()));
    }
    double total = 0;
    for (double t : times) total += t;
    state.counters["mean_ms"] = total / static_cast<double>(times.size()) * 1e3;
    state.counters["median_ms"] = Share(times, 0.5) * 1e3;
    state.counters["p99_ms"] = Share(times, 0.99) * 1e3;
    state.counters["worst_ms"] = Share(times, 1.0) * 1e3;
    state.counters["over_100ms"] =
        static_cast<double>(std::count_if(times.begin(), times.end(), [](double t) { return t > 0.1; }));
}
BENCHMARK(BM_StrongPlayerDealTimes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The mean deal on boards of 5 x 5 and 10 x 10 cells, 200 deals each.
void BM_StrongPlayerGrowth(benchmark::State& state) {
    bench::measureGrowth(state, 25, 100, [](long cells, bench::Stopwatch& watch) {
        const int16_t side = cells == 25 ? 5 : 10;
        const std::vector<double> times = StrongPlayerDealTimes(side, side, 200);
        double total = 0;
        for (double t : times) total += t;
        watch.addSeconds(total / static_cast<double>(times.size()));
    });
}
BENCHMARK(BM_StrongPlayerGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
