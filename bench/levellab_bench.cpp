// The level lab's cost: a strong player on 1000 deals of one puzzle; the
// time the exact solver and the strong player take over each deal, with
// their tails; and how the strong player's time grows with the board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "FloodModel.h"
#include "FloodSolver.h"
#include "LevelSet.h"
#include "PuzzleEvaluator.h"
#include "RegionGraph.h"
#include "StrongPlayer.h"
#include "game/board/CBoard.h"
#include "support/Growth.h"
#include "support/ThreadClock.h"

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

// The processor seconds the strong player takes over each of `deals` deals of a
// puzzle, dealt and played as the lab deals and plays them (seed 1).
std::vector<double> StrongPlayerDealTimes(CBoardSettings settings, std::vector<int16_t> cells, int puzzle, int deals) {
    const PlayOptions play;
    settings.mMaxMovesForWin = static_cast<int16_t>(play.moveCap + 1);
    CBoard board;
    board.InitBoard(&settings);
    cells.resize(static_cast<size_t>(board.GetMaxGrid()), 1);
    StrongPlayer player(play, 1);
    std::vector<double> times;
    for (int d = 0; d < deals; ++d) {
        const uint64_t seed = PuzzleEvaluator::SeedDeal(1, puzzle, d);
        board.InitLevel(cells.data());
        player.Reseed(seed);
        const double begin = bench::threadSeconds();
        const PlayResult result = player.Play(board);
        times.push_back(bench::threadSeconds() - begin);
        benchmark::DoNotOptimize(result.moves);
    }
    return times;
}

// The processor seconds the exact solver takes over each of 1000 fresh deals of the
// 10 x 10 board, dealt as the lab deals, planning as if the shuffle moved
// nothing.
std::vector<double> SolverDealTimes(long& inexact, long& expansions) {
    CBoardSettings settings;
    CBoard board;
    board.InitBoard(&settings);
    std::vector<int16_t> cells(static_cast<size_t>(board.GetMaxGrid()), 1);
    std::vector<double> times;
    inexact = 0;
    expansions = 0;
    for (int d = 0; d < 1000; ++d) {
        PuzzleEvaluator::SeedDeal(1, 1, d);
        board.InitLevel(cells.data());
        const double begin = bench::threadSeconds();
        RegionGraphT<2> graph;
        if (!graph.Build(FloodModel::FromBoard(board))) continue;
        const FloodSolverT<2> solver(graph);
        SolveOptions options;
        options.shuffle = SolveOptions::Shuffle::Free;
        const SolveResult plan = solver.Solve(options);
        times.push_back(bench::threadSeconds() - begin);
        inexact += plan.exact ? 0 : 1;
        expansions += plan.expansions;
        benchmark::DoNotOptimize(plan.moves.size());
    }
    return times;
}

double Share(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

void ReportDistribution(benchmark::State& state, const std::vector<double>& times) {
    double total = 0;
    for (double t : times) total += t;
    state.counters["mean_ms"] = total / static_cast<double>(times.size()) * 1e3;
    state.counters["median_ms"] = Share(times, 0.5) * 1e3;
    state.counters["p99_ms"] = Share(times, 0.99) * 1e3;
    state.counters["worst_ms"] = Share(times, 1.0) * 1e3;
    state.counters["over_100ms"] =
        static_cast<double>(std::count_if(times.begin(), times.end(), [](double t) { return t > 0.1; }));
}

// The benchmark's time is the mean deal.
void BM_SolverDealTimes(benchmark::State& state) {
    std::vector<double> times;
    long inexact = 0;
    long expansions = 0;
    for (auto _ : state) {
        times = SolverDealTimes(inexact, expansions);
        double total = 0;
        for (double t : times) total += t;
        state.SetIterationTime(total / static_cast<double>(times.size()));
    }
    ReportDistribution(state, times);
    state.counters["inexact"] = static_cast<double>(inexact);
    state.counters["expansions_per_deal"] = static_cast<double>(expansions) / static_cast<double>(times.size());
}
BENCHMARK(BM_SolverDealTimes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The same for a square board of the given side, every cell playable.
std::vector<double> StrongPlayerDealTimes(int16_t side, int deals) {
    CBoardSettings settings;
    settings.mNumberOfRow = side;
    settings.mNumberOfCol = side;
    return StrongPlayerDealTimes(settings, std::vector<int16_t>(), 1, deals);
}

// 1000 deals of every puzzle of the sample content, as the lab plays them;
// the benchmark's time is the mean deal.
void BM_StrongPlayerLabDeals(benchmark::State& state) {
    const LevelSet set = LevelSet::Read(TINTPOOL_ASSETS);
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        for (const PuzzleFile& file : set.puzzles) {
            const std::vector<double> puzzle = StrongPlayerDealTimes(set.board, file.check.layout, file.puzzle, 1000);
            times.insert(times.end(), puzzle.begin(), puzzle.end());
        }
        double total = 0;
        for (double t : times) total += t;
        state.SetIterationTime(total / static_cast<double>(times.size()));
    }
    ReportDistribution(state, times);
    state.counters["deals"] = static_cast<double>(times.size());
}
BENCHMARK(BM_StrongPlayerLabDeals)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// 1000 deals of the 10 x 10 board; the benchmark's time is the mean deal.
void BM_StrongPlayerDealTimes(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        times = StrongPlayerDealTimes(10, 1000);
        double total = 0;
        for (double t : times) total += t;
        state.SetIterationTime(total / static_cast<double>(times.size()));
    }
    ReportDistribution(state, times);
}
BENCHMARK(BM_StrongPlayerDealTimes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The mean deal on boards of 5 x 5 and 10 x 10 cells, 200 deals each.
void BM_StrongPlayerGrowth(benchmark::State& state) {
    bench::measureGrowth(state, 25, 100, [](long cells, bench::Stopwatch& watch) {
        const int16_t side = cells == 25 ? 5 : 10;
        const std::vector<double> times = StrongPlayerDealTimes(side, 200);
        double total = 0;
        for (double t : times) total += t;
        watch.addSeconds(total / static_cast<double>(times.size()));
    });
}
BENCHMARK(BM_StrongPlayerGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
