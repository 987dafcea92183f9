#include "StrongPlayer.h"

#include "game/board/CBoard.h"

namespace {

// Shortest plan from a position the shuffle can no longer disturb, with the
// narrowest node sets that hold the level; false when none is found.
template <int W>
bool SolveDetermined(const FloodModel& model, long budget, int& moves, bool& fits) {
    RegionGraphT<W> graph;
    fits = graph.Build(model);
    if (!fits) return false;
    FloodSolverT<W> solver(graph);
    SolveOptions options;
    options.shuffle = SolveOptions::Shuffle::Free;
    options.nodeBudget = budget;
    const SolveResult plan = solver.Solve(options);
    moves = static_cast<int>(plan.moves.size());
    return plan.found;
}

bool SolveDetermined(const FloodModel& model, long budget, int& moves) {
    bool fits = false;
    const bool found = SolveDetermined<2>(model, budget, moves, fits);
    if (fits) return found;
    return SolveDetermined<4>(model, budget, moves, fits);
}

}  // namespace

StrongPlayer::StrongPlayer(const PlayOptions& options, uint64_t seed)
    : mOptions(options), mRandom(seed) {}

PlayResult StrongPlayer::Play(CBoard& board) {
    PlayResult result;
    for (;;) {
        const int16_t over = board.CheckForGameOver();
        if (over != 0 || board.GetCurrentMove() >= mOptions.moveCap) {
            result.won = over == 1;
            break;
        }
        FloodModel model = FloodModel::FromBoard(board);
        const std::vector<int16_t> plan = Plan(model, result);
        if (plan.empty()) break;  // no win from here
        for (int16_t color : plan) {
            const bool shuffleBefore = board.GetShuffleDone() == 1;
            model.Play(color, mRandom);
            board.PlayGame(color);
            const bool shuffled = board.GetShuffleDone() == 1 && !shuffleBefore;
            // Up to the shuffle the model must foresee every move exactly.
            if (!shuffled && !model.SameRegionAs(board)) result.mismatch = true;
            if (result.mismatch || board.CheckForGameOver() != 0) break;
            // A shuffle that left every colour where the plan expects it
            // changes nothing; any other means planning again.
            if (shuffled && !model.SameStateAs(board)) break;
        }
        if (result.mismatch) break;
    }
    result.moves = board.GetCurrentMove();
    return result;
}

std::vector<int16_t> StrongPlayer::Plan(const FloodModel& model, PlayResult& result) {
    RegionGraphT<2> narrow;
    if (narrow.Build(model)) return PlanWith(model, narrow, result);
    RegionGraphT<4> wide;
    if (wide.Build(model)) return PlanWith(model, wide, result);
    result.exact = false;  // more regions than the solver holds
    return {};
}

template <int W>
std::vector<int16_t> StrongPlayer::PlanWith(const FloodModel& model, const RegionGraphT<W>& graph,
                                            PlayResult& result) {
    using Set = NodeSetT<W>;
    FloodSolverT<W> solver(graph);
    SolveOptions options;
    options.nodeBudget = mOptions.nodeBudget;
    options.shuffle = SolveOptions::Shuffle::Free;

    // The best plan if the shuffle moved nothing. When it takes the shuffle
    // cell only where the shuffle can change nothing, no plan does better.
    const SolveResult free = solver.Solve(options);
    result.exact = result.exact && free.exact;
    if (!free.found || graph.ShuffleNode() < 0) return free.moves;
    std::vector<int16_t> prefix;
    bool harmless = true;
    Set region = solver.StartRegion();
    Set boundary = solver.StartBoundary();
    for (int16_t color : free.moves) {
        Set nextRegion, nextBoundary;
        solver.Apply(region, boundary, color, nextRegion, nextBoundary);
        prefix.push_back(color);
        if (nextRegion.Has(graph.ShuffleNode())) {
            harmless = solver.ShuffleIsHarmless(region, nextRegion);
            break;
        }
        region = nextRegion;
        boundary = nextBoundary;
    }
    if (harmless) return free.moves;

    // Either keep the shuffle harmless, or take it where the free plan does
    // and face a random board: the sampled outcomes price the gamble, and a
    // safe plan longer than that price is not worth searching for.
    const double gamble = prefix.size() + SampledCostAfter(model, prefix);
    options.shuffle = SolveOptions::Shuffle::Safe;
    options.nodeBudget = mOptions.safeBudget;
    options.costLimit = static_cast<int>(gamble);
    const SolveResult safe = solver.Solve(options);
    if (safe.found && static_cast<double>(safe.moves.size()) <= gamble) {
        result.exact = result.exact && safe.exact;
        return safe.moves;
    }
    result.gambled = true;
    return prefix;
}

double StrongPlayer::SampledCostAfter(const FloodModel& model, const std::vector<int16_t>& prefix) {
    // A sample with no win left costs as much as the cap allows.
    const double lost = mOptions.moveCap;
    double total = 0;
    for (int s = 0; s < mOptions.shuffleSamples; ++s) {
        FloodModel sample = model;
        for (int16_t color : prefix) sample.Play(color, mRandom);
        const int outcome = sample.Outcome();
        if (outcome != 0) {
            total += outcome == 1 ? 0 : lost;
            continue;
        }
        int moves = 0;
        total += SolveDetermined(sample, mOptions.nodeBudget / 4, moves) ? moves : lost;
    }
    return total / mOptions.shuffleSamples;
}
