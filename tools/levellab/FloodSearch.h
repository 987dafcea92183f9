#pragma once

#include <cstdint>
#include <vector>

#include "FloodSolver.h"

// The A* behind FloodSolverT, kept whole between two questions: first the
// shortest plan of the options' class (a bound a bucket, each taken out
// last in first), then, on asking, the shortest plan that keeps the
// shuffle harmless, searched on from where the first answer stopped.
// The two classes share every path that has not gambled on the shuffle, so
// the second answer costs only what the first left unexplored.
template <int W>
class FloodSearchT {
public:
    using Set = NodeSetT<W>;
    using Solver = FloodSolverT<W>;
    using Graph = RegionGraphT<W>;

    // weight: how many times the bound counts (1 for the exact search).
    FloodSearchT(const Solver& solver, const Graph& graph, const SolveOptions& options, int weight);
    virtual ~FloodSearchT() = default;

    // Runs to the first goal, the options' budget and cost limit holding.
    SolveResult Run();
    // Once Run finished exact: its plan where that was safe, otherwise goes
    // on over the paths that have not gambled, up to costLimit, within
    // budget expansions more.
    SolveResult RunSafe(int costLimit, long budget);

private:
    struct Node {
        Set region;
        Set boundary;
        int32_t parent;
        int16_t g;
        int16_t color;
        int16_t h;  // the bound it was placed by
        bool goal;
        bool superseded;  // its region was reached more cheaply since
        // Its path took the shuffle where the shuffle could still change
        // something: a plan through it is a gamble.
        bool tainted;
        bool safeBounded;  // h holds the bound for plans that keep the shuffle harmless
    };

    SolveResult Go(int costLimit, long budget);
    void Expand(int32_t index, int costLimit);
    // The slot of a region in the visited table: -1 when it is new. Valid
    // until the table next grows.
    int32_t& Slot(const Set& region, bool tainted);
    int32_t& Find(const Set& region, bool tainted);
    void Push(const Node& node, int key, int32_t& slot);
    std::vector<int16_t> PathTo(int32_t index) const;

    const Solver& mSolver;
    const Graph& mGraph;
    const int mWeight;
    const int mShuffle;
    const bool mSafeClass;  // the options ask for safe plans from the start
    bool mSafeOnly;         // only paths that have not gambled go on
    SolveOptions mOptions;
    std::vector<Node> mNodes;
    // Open addressing from region and taint to the best node's index; a
    // region reached by a gamble and by a safe path is held twice. The hash
    // kept beside the index spares most probes a visit to the node.
    struct Entry {
        int32_t index = -1;
        uint32_t hash = 0;
    };
    std::vector<Entry> mSlots;
    long mUsed = 0;
    long mExpanded = 0;  // over every question asked
    std::vector<std::vector<int32_t>> mBuckets;
    size_t mBucket = 0;  // the bucket being taken out
    bool mStarted = false;
    int32_t mGoal = -1;  // the goal Run found
};
