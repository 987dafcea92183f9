// The level lab's cost: a strong player on 1000 deals of one puzzle.
#include <benchmark/benchmark.h>

#include <vector>

#include "PuzzleEvaluator.h"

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

}  // namespace

BENCHMARK_MAIN();
