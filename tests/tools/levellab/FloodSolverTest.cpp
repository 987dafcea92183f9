#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "FloodModel.h"
#include "FloodSearch.h"
#include "FloodSolver.h"
#include "RegionGraph.h"
#include "StrongPlayer.h"

namespace {

using Solver = FloodSolverT<2>;
using Graph = RegionGraphT<2>;

// Fewest moves that win from a position on the game's own board, by
// breadth-first search over every colour sequence; every move's shuffle
// draws from `seed`, so the search knows the shuffle's outcome in advance.
// -1 when nothing within maxDepth wins.
int BruteForce(const FloodModel& start, long seed, int maxDepth) {
    std::unique_ptr<ReplayBoard> board = ReplayBoard::Make();
    std::vector<FloodModel> layer{start};
    std::set<std::string> seen;
    for (int depth = 1; depth <= maxDepth && !layer.empty(); ++depth) {
        std::vector<FloodModel> next;
        for (const FloodModel& position : layer) {
            for (int16_t color = start.colorStart; color <= start.colorEnd; ++color) {
                board->Load(position);
                board->Play(color, seed);
                const int outcome = board->Outcome();
                if (outcome == 1) return depth;
                if (outcome == 2) continue;
                FloodModel after = FloodModel::FromBoard(*board);
                std::string key(after.keyGot ? "k" : "-");
                for (const FloodModel::Cell& c : after.cells)
                    key += {char('0' + c.color), char('0' + c.selected), char('0' + c.special)};
                if (seen.insert(key).second) next.push_back(after);
            }
        }
        layer.swap(next);
    }
    return -1;
}

// A tiny level: `colours` colours, the start cell at 0, a few holes, a key
// and up to two locks, and a shuffle cell when asked for.
FloodModel RandomLevel(std::mt19937& random, int rows, int cols, int colours, bool shuffle) {
    FloodModel model;
    model.rows = rows;
    model.cols = cols;
    model.colorStart = 1;
    model.colorEnd = static_cast<int16_t>(colours);
    model.target = static_cast<int16_t>(1 + random() % colours);
    const int n = rows * cols;
    model.cells.resize(n);
    for (int i = 0; i < n; ++i) {
        FloodModel::Cell& cell = model.cells[i];
        cell.active = i > 0 && random() % 9 == 0 ? 0 : 1;
        cell.color = cell.active ? static_cast<int16_t>(1 + random() % colours) : 0;
    }
    model.cells[0].selected = 1;
    auto place = [&](int16_t kind) {
        for (int tries = 0; tries < 50; ++tries) {
            FloodModel::Cell& cell = model.cells[1 + random() % (n - 1)];
            if (cell.active == 1 && cell.special == 0) {
                cell.special = kind;
                return;
            }
        }
    };
    place(2);
    for (int k = random() % 3; k > 0; --k) place(3);
    if (shuffle) place(1);
    return model;
}

int PlanLength(const SolveResult& result) { return result.found ? static_cast<int>(result.moves.size()) : -1; }

// Without a shuffle the game is determined: the exact search must find the
// true optimum, its plan must win on the real board, and the bound must
// never exceed the moves still needed anywhere along that plan.
TEST(FloodSolverTest, MatchesBruteForceWithoutAShuffle) {
    std::mt19937 random(11);
    int winnable = 0, unwinnable = 0, withLocks = 0;
    for (int round = 0; round < 150; ++round) {
        const int rows = 2 + round % 3, cols = 3 + round % 2, colours = 3 + round % 2;
        const FloodModel level = RandomLevel(random, rows, cols, colours, false);
        Graph graph;
        ASSERT_TRUE(graph.Build(level));
        const Solver solver(graph);
        SolveOptions options;
        options.untestedExpansions = 0;
        const SolveResult result = solver.Solve(options);
        ASSERT_TRUE(result.exact);
        const int optimum = BruteForce(level, 1, 16);
        ASSERT_EQ(PlanLength(result), optimum) << "round " << round;
        if (optimum < 0) {
            ++unwinnable;
            continue;
        }
        ++winnable;
        withLocks += graph.Locked().Any() ? 1 : 0;

        std::unique_ptr<ReplayBoard> board = ReplayBoard::Make();
        board->Load(level);
        for (size_t k = 0; k < result.moves.size(); ++k) {
            const FloodModel now = FloodModel::FromBoard(*board);
            Graph here;
            ASSERT_TRUE(here.Build(now));
            const Solver fromHere(here);
            const int remaining = optimum - static_cast<int>(k);
            EXPECT_LE(fromHere.LowerBound(fromHere.StartRegion(), fromHere.StartBoundary()), remaining)
                << "round " << round << " move " << k;
            EXPECT_TRUE(fromHere.TargetCanOutliveKey(fromHere.StartRegion(), fromHere.StartBoundary()))
                << "round " << round << " move " << k;
            EXPECT_EQ(board->Outcome(), 0);
            board->Play(result.moves[k], 1);
        }
        EXPECT_EQ(board->Outcome(), 1) << "round " << round;
    }
    EXPECT_GT(winnable, 50);
    EXPECT_GT(unwinnable, 0);
    EXPECT_GT(withLocks, 20);
}

// A field of four colours above a corridor to the key, past the only other
// cell of the target colour (2): when the key's move takes that cell too, or
// the way to the key does, and the lock still waits, no target-coloured cell
// is left once the key is got and the game is lost however the field is
// taken. Searching the field out takes hundreds of expansions; the search
// must give up at once, and still plan exactly when a target-coloured lock
// outlives the key's move.
TEST(FloodSolverTest, GivesUpAtOnceWhenNoTargetCellOutlivesTheKey) {
    struct Case {
        const char* name;
        int16_t keyColour;
        int16_t lockColour;
        bool winnable;
    } cases[] = {
        {"the key's move takes the last target cell", 2, 1, false},
        {"the way to the key takes the last target cell", 3, 1, false},
        {"a lock of the target colour outlives the key's move", 2, 2, true},
    };
    for (const Case& c : cases) {
        std::mt19937 random(6);
        FloodModel model;
        model.rows = 6;
        model.cols = 6;
        model.target = 2;
        model.colorEnd = 5;
        const int16_t field[4] = {1, 3, 4, 5};
        model.cells.resize(36);
        for (int i = 0; i < 24; ++i) model.cells[i] = {field[random() % 4], 1, 0, 0};
        model.cells[0].selected = 1;
        model.cells[29] = {2, 1, 0, 0};  // row 4's one cell, below the field's last column
        model.cells[35] = {4, 1, 0, 0};  // row 5, right to left: below it, the key, the lock
        model.cells[34] = {c.keyColour, 1, 0, 2};
        model.cells[33] = {c.lockColour, 1, 0, 3};
        Graph graph;
        ASSERT_TRUE(graph.Build(model)) << c.name;
        const Solver solver(graph);
        EXPECT_EQ(solver.TargetCanOutliveKey(solver.StartRegion(), solver.StartBoundary()), c.winnable) << c.name;
        SolveOptions options;
        options.nodeBudget = c.winnable ? 300000 : 50;
        options.untestedExpansions = 0;
        const SolveResult result = solver.Solve(options);
        EXPECT_TRUE(result.exact) << c.name;
        EXPECT_EQ(result.found, c.winnable) << c.name;
        EXPECT_EQ(PlanLength(result), BruteForce(model, 1, 20)) << c.name;
    }
}

// With the shuffle pending the game is random. Whatever the shuffle's
// outcome (sampled by seed), nobody wins in fewer moves than the
// any-shuffle bound, and the player never beats it either.
TEST(FloodSolverTest, AnyShuffleBoundHoldsForSampledOutcomes) {
    std::mt19937 random(5);
    int checked = 0, luckyBeatsPlainBound = 0;
    for (int round = 0; round < 60; ++round) {
        const FloodModel level = RandomLevel(random, 3, 3 + round % 2, 3, true);
        Graph graph;
        ASSERT_TRUE(graph.Build(level));
        if (graph.ShuffleNode() < 0) continue;
        const Solver solver(graph);
        const int bound = solver.AnyShuffleLowerBound(solver.StartRegion(), solver.StartBoundary());
        const int plain = solver.LowerBound(solver.StartRegion(), solver.StartBoundary());
        EXPECT_LE(bound, plain);
        for (long seed = 1; seed <= 6; ++seed) {
            const int oracle = BruteForce(level, seed * 7919, 14);
            if (oracle < 0) continue;
            ++checked;
            EXPECT_LE(bound, oracle) << "round " << round << " seed " << seed;
            luckyBeatsPlainBound += oracle < plain ? 1 : 0;
        }
    }
    EXPECT_GT(checked, 100);
    // The plain bound assumes the shuffle moves nothing; some outcomes beat it.
    EXPECT_GT(luckyBeatsPlainBound, 0);
}

// Fewest moves of a plan that keeps the shuffle harmless, by breadth-first
// search over the solver's own moves with no bound; -1 when none wins.
int SafeOptimum(const Solver& solver, const Graph& graph) {
    using Set = Solver::Set;
    std::vector<std::pair<Set, Set>> layer{{solver.StartRegion(), solver.StartBoundary()}};
    std::set<std::vector<uint64_t>> seen;
    for (int depth = 1; !layer.empty(); ++depth) {
        std::vector<std::pair<Set, Set>> next;
        for (const auto& [region, boundary] : layer) {
            for (int16_t c = graph.ColorStart(); c <= graph.ColorEnd(); ++c) {
                Set nextRegion, nextBoundary;
                if (!solver.Apply(region, boundary, c, nextRegion, nextBoundary)) continue;
                const bool complete = nextRegion == graph.All();
                if (complete && c == graph.Target()) return depth;
                if (complete) continue;
                const int shuffle = graph.ShuffleNode();
                if (shuffle >= 0 && !region.Has(shuffle) && nextRegion.Has(shuffle) &&
                    !solver.ShuffleIsHarmless(region, nextRegion))
                    continue;
                if (seen.insert({nextRegion.words, nextRegion.words + Set::kWords}).second)
                    next.emplace_back(nextRegion, nextBoundary);
            }
        }
        layer.swap(next);
    }
    return -1;
}

// Whether a plan wins, and takes the shuffle cell only where it can change
// nothing.
bool KeepsTheShuffleHarmless(const Solver& solver, const Graph& graph, const std::vector<int16_t>& moves) {
    Solver::Set region = solver.StartRegion(), boundary = solver.StartBoundary();
    for (int16_t c : moves) {
        Solver::Set nextRegion, nextBoundary;
        if (!solver.Apply(region, boundary, c, nextRegion, nextBoundary)) return false;
        const int shuffle = graph.ShuffleNode();
        if (!region.Has(shuffle) && nextRegion.Has(shuffle) && !solver.ShuffleIsHarmless(region, nextRegion))
            return false;
        region = nextRegion;
        boundary = nextBoundary;
    }
    return region == graph.All() && !moves.empty() && moves.back() == graph.Target();
}

// Planning to keep the shuffle harmless, the exact search must find the
// shortest such plan: its bound may not rule out a cheaper one.
TEST(FloodSolverTest, SafePlanIsTheShortestThatKeepsTheShuffleHarmless) {
    std::mt19937 random(17);
    int solved = 0, shuffleLate = 0;
    for (int round = 0; round < 3000; ++round) {
        const FloodModel level = RandomLevel(random, 3 + round % 2, 4 + round % 3, 3 + round % 2, true);
        Graph graph;
        ASSERT_TRUE(graph.Build(level));
        if (graph.ShuffleNode() < 0) continue;
        const Solver solver(graph);
        SolveOptions options;
        options.shuffle = SolveOptions::Shuffle::Safe;
        options.untestedExpansions = 0;
        const SolveResult result = solver.Solve(options);
        ASSERT_TRUE(result.exact);
        const int optimum = SafeOptimum(solver, graph);
        ASSERT_EQ(PlanLength(result), optimum) << "round " << round;
        EXPECT_TRUE(optimum < 0 || KeepsTheShuffleHarmless(solver, graph, result.moves)) << "round " << round;

        // The same question searched on from the free search, the limit at
        // the safe optimum or one below it.
        SolveOptions free;
        free.shuffle = SolveOptions::Shuffle::Free;
        free.untestedExpansions = 0;
        std::unique_ptr<FloodSearchT<2>> kept;
        const SolveResult freePlan = solver.Solve(free, &kept);
        ASSERT_TRUE(freePlan.exact && kept);
        SolveOptions within;
        within.costLimit = optimum < 0 ? 40 : optimum - round % 2;
        const SolveResult after = solver.SolveSafe(within, kept.get());
        ASSERT_TRUE(after.exact);
        ASSERT_EQ(PlanLength(after), round % 2 ? -1 : optimum) << "round " << round;
        EXPECT_TRUE(!after.found || KeepsTheShuffleHarmless(solver, graph, after.moves)) << "round " << round;
        if (optimum < 0) continue;
        ++solved;
        shuffleLate += PlanLength(freePlan) < optimum ? 1 : 0;
    }
    EXPECT_GT(solved, 800);
    // Some levels cost a move or more to keep the shuffle harmless.
    EXPECT_GT(shuffleLate, 100);
}

// Played on the real board, deal after deal: the solver's foreseen regions
// always match, and no win comes in fewer moves than the bound.
TEST(StrongPlayerTest, PlaysRealDealsWithinTheRules) {
    CBoard board;
    CBoardSettings settings;
    settings.mNumberOfRow = 6;
    settings.mNumberOfCol = 6;
    settings.mMaxMovesForWin = 500;
    board.InitBoard(&settings);
    srand48(3);
    StrongPlayer player(PlayOptions{}, 9);
    int wins = 0, shuffled = 0;
    for (int deal = 0; deal < 60; ++deal) {
        board.InitLevel(nullptr);
        const PlayResult result = player.Play(board);
        EXPECT_FALSE(result.mismatch) << "deal " << deal;
        EXPECT_EQ(result.won, board.CheckForGameOver() == 1);
        shuffled += board.GetShuffleDone();
        if (!result.won) continue;
        ++wins;
        EXPECT_GE(result.moves, result.bound) << "deal " << deal;
    }
    EXPECT_GT(wins, 45);
    EXPECT_GT(shuffled, 45);
}

// The look-ahead leaves the game's generator where it was.
TEST(ReplayBoardTest, KeepsTheSharedGenerator) {
    srand48(42);
    const long expected = lrand48();
    srand48(42);
    std::unique_ptr<ReplayBoard> board = ReplayBoard::Make();
    FloodModel level;
    level.rows = 1;
    level.cols = 3;
    level.target = 2;
    level.cells = {{1, 1, 1, 0}, {1, 1, 0, 1}, {2, 1, 0, 0}};
    board->Load(level);
    board->Play(1, 5);
    EXPECT_EQ(board->GetShuffleDone(), 1);
    EXPECT_EQ(lrand48(), expected);
}

}  // namespace
