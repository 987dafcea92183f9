#include "StrongPlayer.h"

#include "FloodSearch.h"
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

template <int W>
bool BoundOf(const FloodModel& model, int& bound) {
    RegionGraphT<W> graph;
    if (!graph.Build(model)) return false;
    FloodSolverT<W> solver(graph);
    bound = solver.AnyShuffleLowerBound(solver.StartRegion(), solver.StartBoundary());
    return true;
}

bool RegionIs(CBoard& board, const std::vector<uint8_t>& region) {
    CBoardData** cells = board.GetBoardState();
    for (int i = 0; i < board.GetMaxGrid(); ++i)
        if ((cells[i]->mActive == 1 && cells[i]->mSelected == 1) != (region[i] == 1)) return false;
    return true;
}

}  // namespace

StrongPlayer::StrongPlayer(const PlayOptions& options, uint64_t seed)
    : mOptions(options), mRandom(seed), mReplay(ReplayBoard::Make()) {}

int StrongPlayer::ProvenMinimum(CBoard& board) {
    const FloodModel model = FloodModel::FromBoard(board);
    int bound = -1;
    if (!BoundOf<2>(model, bound)) BoundOf<4>(model, bound);
    return bound;
}

PlayResult StrongPlayer::Play(CBoard& board) {
    PlayResult result;
    result.bound = ProvenMinimum(board);
    for (;;) {
        const int16_t over = board.CheckForGameOver();
        if (over != 0 || board.GetCurrentMove() >= mOptions.moveCap) {
            result.won = over == 1;
            break;
        }
        // A plan either takes the shuffle where it can change nothing, and
        // its tail stays the shortest, or ends with the gamble's move: a new
        // plan is needed only once it has run out.
        const std::vector<int16_t> plan = Plan(FloodModel::FromBoard(board), result);
        if (plan.empty()) break;  // no win from here
        for (size_t k = 0; k < plan.size(); ++k) {
            board.PlayGame(plan[k]);
            // The shuffle comes after the flood, so even its move must make
            // the region the solver foresaw.
            if (!RegionIs(board, mForeseen[k])) {
                result.mismatch = true;
                break;
            }
            if (board.CheckForGameOver() != 0) break;
        }
        if (result.mismatch) break;
    }
    result.moves = board.GetCurrentMove();
    return result;
}

std::vector<int16_t> StrongPlayer::PlanFrom(const FloodModel& position) {
    PlayResult ignored;
    return Plan(position, ignored);
}

std::vector<int16_t> StrongPlayer::Plan(const FloodModel& model, PlayResult& result) {
    RegionGraphT<2> narrow;
    if (narrow.Build(model)) return PlanWith(narrow, model, result);
    RegionGraphT<4> wide;
    if (wide.Build(model)) return PlanWith(wide, model, result);
    result.exact = false;  // more regions than the solver holds
    return {};
}

template <int W>
void StrongPlayer::Foresee(const RegionGraphT<W>& graph, const std::vector<int16_t>& plan) {
    FloodSolverT<W> solver(graph);
    NodeSetT<W> region = solver.StartRegion();
    NodeSetT<W> boundary = solver.StartBoundary();
    mForeseen.assign(plan.size(), {});
    const int cells = static_cast<int>(graph.CellCount());
    for (size_t k = 0; k < plan.size(); ++k) {
        NodeSetT<W> nextRegion, nextBoundary;
        if (solver.Apply(region, boundary, plan[k], nextRegion, nextBoundary)) {
            region = nextRegion;
            boundary = nextBoundary;
        }
        std::vector<uint8_t>& mask = mForeseen[k];
        mask.assign(cells, 0);
        for (int i = 0; i < cells; ++i) {
            const int node = graph.NodeOfCell(i);
            mask[i] = node >= 0 && region.Has(node) ? 1 : 0;
        }
    }
}

template <int W>
std::vector<int16_t> StrongPlayer::PlanWith(const RegionGraphT<W>& graph, const FloodModel& model, PlayResult& result) {
    using Set = NodeSetT<W>;
    FloodSolverT<W> solver(graph);
    SolveOptions options;
    options.nodeBudget = mOptions.nodeBudget;
    options.shuffle = SolveOptions::Shuffle::Free;

    // The best plan if the shuffle moved nothing. When it takes the shuffle
    // cell only where the shuffle can change nothing, no plan does better.
    std::unique_ptr<FloodSearchT<W>> search;
    const SolveResult free = solver.Solve(options, &search);
    result.exact = result.exact && free.exact;
    std::vector<int16_t> chosen = free.moves;
    if (free.found && graph.ShuffleNode() >= 0) {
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
        if (!harmless) {
            // Either keep the shuffle harmless, or take it where the free plan
            // does and face a random board: the sampled outcomes price the
            // gamble, and a safe plan longer than that is not worth searching.
            const double gamble = prefix.size() + SampledCostAfter(model, prefix);
            options.nodeBudget = mOptions.safeBudget;
            options.costLimit = static_cast<int>(gamble);
            const SolveResult safe = solver.SolveSafe(options, search.get());
            if (safe.found && static_cast<double>(safe.moves.size()) <= gamble) {
                result.exact = result.exact && safe.exact;
                chosen = safe.moves;
            } else {
                result.gambled = true;
                chosen = prefix;
            }
        }
    }
    Foresee(graph, chosen);
    return chosen;
}

double StrongPlayer::SampledCostAfter(const FloodModel& model, const std::vector<int16_t>& prefix) {
    // A sample with no win left costs as much as the cap allows.
    const double lost = mOptions.moveCap;
    double total = 0;
    for (int s = 0; s < mOptions.shuffleSamples; ++s) {
        mReplay->Load(model);
        for (int16_t color : prefix) mReplay->Play(color, static_cast<long>(mRandom() >> 17));
        const int outcome = mReplay->Outcome();
        if (outcome != 0) {
            total += outcome == 1 ? 0 : lost;
            continue;
        }
        int moves = 0;
        total += SolveDetermined(FloodModel::FromBoard(*mReplay), mOptions.nodeBudget / 4, moves) ? moves : lost;
    }
    return total / mOptions.shuffleSamples;
}
