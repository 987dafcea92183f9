#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "NodeSet.h"
#include "RegionGraph.h"

// Shortest winning move sequence for a level whose outcome is determined:
// A* over the region graph. The goal is the whole board taken by a move in
// the target colour; locked patches join only after the move that takes the
// key; a board completed in another colour, or left without its target
// colour, is a dead end.
//
// The shuffle makes a level random. Two ways of planning around it:
// - Safe: the shuffle cell may be taken only by a move after which the
//   shuffle can change nothing (the board is then complete, or every free
//   cell has one colour and the key is not among them). Exact for that
//   class of plans.
// - Free: the shuffle cell counts as a plain cell, as if the shuffle moved
//   nothing; the caller replans once the real shuffle has happened.
struct SolveOptions {
    enum class Shuffle { Safe, Free };
    Shuffle shuffle = Shuffle::Safe;
    // Expansions of the exact search; past them a weighted search (bound
    // counted twice) gives a plan that is good but not proven shortest, and
    // past its own budget a beam search.
    long nodeBudget = 300000;
    // Plans longer than this are of no use to the caller; none is searched.
    int costLimit = 1 << 20;
    // Expansions before nodes are tested for a key that leaves no target
    // cell (FloodSolverT::TargetCanOutliveKey): the test pays only in long
    // searches, and short ones are over before it could.
    long untestedExpansions = 4000;
};

struct SolveResult {
    bool found = false;
    bool exact = false;  // A* finished: the plan is the shortest of its class
    std::vector<int16_t> moves;
    long expansions = 0;
};

template <int W>
class FloodSearchT;

template <int W>
class FloodSolverT {
public:
    using Set = NodeSetT<W>;
    using Graph = RegionGraphT<W>;

    static constexpr int kUnsolvable = 1 << 20;

    explicit FloodSolverT(const Graph& graph) : mGraph(graph) {}
    virtual ~FloodSolverT() = default;

    // keep: where a finished exact search is handed over, for SolveSafe.
    SolveResult Solve(const SolveOptions& options, std::unique_ptr<FloodSearchT<W>>* keep = nullptr) const;
    // The shortest plan that keeps the shuffle harmless within the options'
    // cost limit and budget; searched on from a free search that Solve kept,
    // where there is one, which then counts only what it had left unexplored.
    SolveResult SolveSafe(const SolveOptions& options, FloodSearchT<W>* kept) const;

    // Admissible bound on the moves still needed from a region, or
    // kUnsolvable when no move sequence can win from it. boundary: the
    // region's neighbours outside it.
    // The search plans as if the shuffle moved nothing, and this bound
    // holds for that game.
    int LowerBound(const Set& region, const Set& boundary) const;
    // A bound that holds whatever the pending shuffle does: no player, however
    // lucky its outcome, wins in fewer moves.
    int AnyShuffleLowerBound(const Set& region, const Set& boundary) const;
    // The same for plans that keep the shuffle harmless.
    int SafeLowerBound(const Set& region, const Set& boundary) const;
    // What the safe bound adds to the plain one.
    int ShuffleColourBound(const Set& region, const Set& boundary) const;
    int LowerBoundAtStart() const;
    // False when, locks still waiting for the key, no target-coloured cell
    // can be left free after the key's move: the game is then lost. A test
    // for the game in which the shuffle moves nothing, dearer than the bound,
    // so asked of a node once, before its children are made.
    bool TargetCanOutliveKey(const Set& region, const Set& boundary) const;

    // One move from a region; false when the move takes nothing.
    bool Apply(const Set& region, const Set& boundary, int16_t color, Set& nextRegion, Set& nextBoundary) const;
    // A move in Safe mode that takes the shuffle cell is allowed only when
    // this holds for the region after it.
    bool ShuffleIsHarmless(const Set& regionBefore, const Set& regionAfter) const;

    Set StartRegion() const;
    Set StartBoundary() const;

private:
    bool KeyGot(const Set& region) const;
    // Breadth-first from `from` within `open`, up to the layer that holds `node`.
    Set ReachedUntil(const Set& from, const Set& open, int node) const;
    int Bound(const Set& region, const Set& boundary, bool anyShuffle) const;
    // Grows a breadth-first layer by the same-coloured neighbours of its
    // patches, outside `visited`: one move takes them together (a relaxation
    // where a lock keeps them apart).
    void JoinSameColourNeighbours(Set& layer, const Set& visited) const;
    Set AdjacentOf(const Set& set) const;
    // Past the exact search's budget: a weighted search, then a beam.
    SolveResult Approximate(const SolveOptions& options, long spent) const;
    SolveResult BeamSearch(const SolveOptions& options, int width) const;

    const Graph& mGraph;
};
