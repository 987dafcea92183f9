#include "FloodSearch.h"

#include <algorithm>

template <int W>
FloodSearchT<W>::FloodSearchT(const Solver& solver, const Graph& graph, const SolveOptions& options, int weight)
    : mSolver(solver),
      mGraph(graph),
      mWeight(weight),
      mShuffle(graph.ShuffleNode()),
      mSafeClass(options.shuffle == SolveOptions::Shuffle::Safe && graph.ShuffleNode() >= 0),
      mSafeOnly(mSafeClass),
      mOptions(options),
      mSlots(1 << 12) {
    mNodes.reserve(4096);
}

template <int W>
SolveResult FloodSearchT<W>::Run() {
    return Go(mOptions.costLimit, mOptions.nodeBudget);
}

template <int W>
SolveResult FloodSearchT<W>::RunSafe(int costLimit, long budget) {
    if (mGoal != -1 && !mNodes[mGoal].tainted && mNodes[mGoal].g <= costLimit) {
        SolveResult result;
        result.found = result.exact = true;
        result.moves = PathTo(mGoal);
        return result;
    }
    mSafeOnly = true;
    return Go(costLimit, budget);
}

template <int W>
SolveResult FloodSearchT<W>::Go(int costLimit, long budget) {
    SolveResult result;
    if (!mStarted) {
        mStarted = true;
        const int rootBound = mSolver.LowerBoundAtStart();
        if (rootBound >= Solver::kUnsolvable || rootBound > costLimit) {
            result.exact = true;
            return result;
        }
        // The first move is still to come, so the start is never a win (the
        // game over test sees no move in the target colour).
        const Node start{mSolver.StartRegion(),
                         mSolver.StartBoundary(),
                         -1,
                         0,
                         -1,
                         static_cast<int16_t>(rootBound),
                         false,
                         false,
                         false,
                         mSafeClass};
        Push(start, mWeight * rootBound, Slot(start.region, false));
    }
    for (; mBucket < mBuckets.size(); ++mBucket) {
        // The exact search's buckets are costs: none past the limit holds a plan.
        if (mWeight == 1 && static_cast<int>(mBucket) > costLimit) break;
        while (!mBuckets[mBucket].empty()) {
            const int32_t index = mBuckets[mBucket].back();
            mBuckets[mBucket].pop_back();
            Node& node = mNodes[index];
            if (node.superseded) continue;
            if (mSafeOnly) {
                if (node.tainted) continue;
                // Placed before safe plans were asked for: the safe bound is
                // paid for now, and may move it on.
                if (!node.safeBounded) {
                    node.safeBounded = true;
                    int h = node.h;
                    if (!node.goal && mShuffle >= 0 && !node.region.Has(mShuffle))
                        h = std::max(h, mSolver.ShuffleColourBound(node.region, node.boundary));
                    if (h >= Solver::kUnsolvable || node.g + h > costLimit) {
                        node.superseded = true;  // kept in the table: a dearer way there is no better
                        continue;
                    }
                    node.h = static_cast<int16_t>(h);
                    const int key = std::max(static_cast<int>(mBucket), node.g + mWeight * h);
                    if (key > static_cast<int>(mBucket)) {
                        if (key >= static_cast<int>(mBuckets.size())) mBuckets.resize(key + 1);
                        mBuckets[key].push_back(index);
                        continue;
                    }
                }
            }
            if (node.goal) {
                mGoal = index;
                result.found = true;
                result.exact = mWeight == 1;
                result.moves = PathTo(index);
                return result;
            }
            if (mExpanded >= mOptions.untestedExpansions && !mSolver.TargetCanOutliveKey(node.region, node.boundary))
                continue;                                     // no win past it
            if (++result.expansions > budget) return result;  // not exact
            ++mExpanded;
            Expand(index, costLimit);
        }
    }
    result.exact = mWeight == 1;  // searched out: no win
    return result;
}

template <int W>
void FloodSearchT<W>::Expand(int32_t index, int costLimit) {
    const Node node = mNodes[index];  // a copy: the children's pushes may move the nodes
    const int16_t target = mGraph.Target();
    for (int16_t c = mGraph.ColorStart(); c <= mGraph.ColorEnd(); ++c) {
        Node child{Set(), Set(), index, static_cast<int16_t>(node.g + 1), c, 0, false, false, node.tainted, false};
        if (!mSolver.Apply(node.region, node.boundary, c, child.region, child.boundary)) continue;
        const bool complete = child.region == mGraph.All();
        if (complete && c != target) continue;  // completed in another colour: lost
        if (mShuffle >= 0 && !complete && !node.region.Has(mShuffle) && child.region.Has(mShuffle) &&
            !mSolver.ShuffleIsHarmless(node.region, child.region)) {
            if (mSafeOnly) continue;
            child.tainted = true;
        }
        // A gamble is no better than a safe path to its region.
        if (child.tainted) {
            const int32_t safer = Slot(child.region, false);
            if (safer != -1 && mNodes[safer].g <= child.g) continue;
        }
        // Reached as cheaply before: skip it before paying for its bound.
        // The bounds leave the table alone, so the slot holds.
        int32_t& slot = Slot(child.region, child.tainted);
        if (slot != -1 && mNodes[slot].g <= child.g) continue;
        if (complete) {
            child.goal = true;
            child.safeBounded = true;
        } else {
            int h = mSolver.LowerBound(child.region, child.boundary);
            if (h >= Solver::kUnsolvable || child.g + h > costLimit) continue;
            // The safe bound only adds to the plain one: a child the plain
            // one rules out does not pay for it.
            if (mSafeOnly && mShuffle >= 0) {
                if (!child.region.Has(mShuffle))
                    h = std::max(h, mSolver.ShuffleColourBound(child.region, child.boundary));
                if (h >= Solver::kUnsolvable || child.g + h > costLimit) continue;
                child.safeBounded = true;
            }
            child.h = static_cast<int16_t>(h);
        }
        // The bound need not be consistent; a child is never cheaper than
        // its parent (pathmax), which also keeps it out of the buckets
        // already passed.
        Push(child, std::max(static_cast<int>(mBucket), child.g + mWeight * child.h), slot);
    }
}

template <int W>
int32_t& FloodSearchT<W>::Slot(const Set& region, bool tainted) {
    if (mUsed * 2 >= static_cast<long>(mSlots.size())) {
        std::vector<Entry> old(mSlots.size() * 2);
        old.swap(mSlots);
        const size_t mask = mSlots.size() - 1;
        for (const Entry& entry : old) {
            if (entry.index == -1) continue;
            size_t at = entry.hash & mask;
            while (mSlots[at].index != -1) at = (at + 1) & mask;
            mSlots[at] = entry;
        }
    }
    return Find(region, tainted);
}

template <int W>
int32_t& FloodSearchT<W>::Find(const Set& region, bool tainted) {
    const size_t mask = mSlots.size() - 1;
    const uint32_t hash = static_cast<uint32_t>(region.Hash() + (tainted ? 1 : 0));
    size_t at = hash & mask;
    for (; mSlots[at].index != -1; at = (at + 1) & mask) {
        const Entry& entry = mSlots[at];
        if (entry.hash != hash) continue;
        const Node& node = mNodes[entry.index];
        if (node.region == region && node.tainted == tainted) return mSlots[at].index;
    }
    mSlots[at].hash = hash;  // for the push that may fill it
    return mSlots[at].index;
}

template <int W>
void FloodSearchT<W>::Push(const Node& node, int key, int32_t& slot) {
    if (slot == -1)
        ++mUsed;
    else
        mNodes[slot].superseded = true;
    slot = static_cast<int32_t>(mNodes.size());
    mNodes.push_back(node);
    if (key >= static_cast<int>(mBuckets.size())) mBuckets.resize(key + 1);
    mBuckets[key].push_back(slot);
}

template <int W>
std::vector<int16_t> FloodSearchT<W>::PathTo(int32_t index) const {
    std::vector<int16_t> moves;
    for (; mNodes[index].parent != -1; index = mNodes[index].parent) moves.push_back(mNodes[index].color);
    std::reverse(moves.begin(), moves.end());
    return moves;
}

template class FloodSearchT<2>;
template class FloodSearchT<4>;
