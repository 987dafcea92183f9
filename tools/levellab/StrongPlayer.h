#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "FloodModel.h"
#include "FloodSolver.h"
#include "RegionGraph.h"

class CBoard;

struct PlayOptions {
    long nodeBudget = 300000;  // per plan
    long safeBudget = 20000;   // per plan that keeps the shuffle harmless
    int shuffleSamples = 8;    // outcomes drawn to price taking the shuffle early
    int moveCap = 200;         // a game still running after this many moves is lost
};

struct PlayResult {
    bool won = false;
    int moves = 0;
    // No player wins this deal in fewer moves, whatever the shuffle does;
    // FloodSolverT::kUnsolvable when no win is possible, -1 when the level
    // has more regions than the solver holds.
    int bound = -1;
    bool exact = true;      // every plan came from a finished A*
    bool gambled = false;   // took the shuffle early on the strength of sampled outcomes
    bool mismatch = false;  // the solver foresaw a region the real board did not make
};

// A strong player: plans with the exact search, plays the plan on the real
// board, and plans again after the real shuffle. Before the shuffle it
// plans as if the shuffle moved nothing; when that plan takes the shuffle
// cell where the shuffle still matters, it weighs the best plan that keeps
// the shuffle harmless against taking the shuffle there, priced by sampled
// outcomes of the shuffle on the real board's rules, and plays the cheaper.
class StrongPlayer {
public:
    StrongPlayer(const PlayOptions& options, uint64_t seed);
    virtual ~StrongPlayer() = default;

    // The sampled outcomes draw from this seed on, so that a deal's play does
    // not depend on the deals played before it.
    void Reseed(uint64_t seed) { mRandom.seed(seed); }

    // Plays the dealt level on the board until it is won or lost.
    PlayResult Play(CBoard& board);

    // The moves it would play from the position, to be planned afresh once
    // the shuffle has fallen; empty when it sees no win.
    std::vector<int16_t> PlanFrom(const FloodModel& position);

    // The any-shuffle lower bound of the board's position (see PlayResult::bound).
    static int ProvenMinimum(CBoard& board);

private:
    std::vector<int16_t> Plan(const FloodModel& model, PlayResult& result);
    template <int W>
    std::vector<int16_t> PlanWith(const RegionGraphT<W>& graph, const FloodModel& model, PlayResult& result);
    // The region the solver expects after each move of a plan, one flag per cell.
    template <int W>
    void Foresee(const RegionGraphT<W>& graph, const std::vector<int16_t>& plan);
    double SampledCostAfter(const FloodModel& model, const std::vector<int16_t>& prefix);

    PlayOptions mOptions;
    std::mt19937_64 mRandom;
    std::unique_ptr<ReplayBoard> mReplay;
    std::vector<std::vector<uint8_t>> mForeseen;
};
