#include "FloodSolver.h"

#include <algorithm>
#include <unordered_set>

#include "FloodSearch.h"

namespace {

// Colours are at most a few bits: counted without a library call.
int ColourCount(int colours) {
    int count = 0;
    for (; colours; colours &= colours - 1) ++count;
    return count;
}

}  // namespace

template <int W>
typename FloodSolverT<W>::Set FloodSolverT<W>::StartRegion() const {
    Set region;
    region.Set(0);
    return region;
}

template <int W>
typename FloodSolverT<W>::Set FloodSolverT<W>::StartBoundary() const {
    return mGraph.Adjacent(0);
}

template <int W>
bool FloodSolverT<W>::KeyGot(const Set& region) const {
    return mGraph.KeyGotAtStart() || (mGraph.KeyNode() >= 0 && region.Has(mGraph.KeyNode()));
}

template <int W>
typename FloodSolverT<W>::Set FloodSolverT<W>::AdjacentOf(const Set& set) const {
    Set out;
    set.ForEach([&](int node) { out |= mGraph.Adjacent(node); });
    return out;
}

template <int W>
bool FloodSolverT<W>::Apply(const Set& region, const Set& boundary, int16_t color, Set& nextRegion,
                            Set& nextBoundary) const {
    Set absorbable = mGraph.ColorMask(color).Minus(region);
    // Locks open at the end of the key's move, not during it.
    if (!KeyGot(region)) absorbable = absorbable.Minus(mGraph.Locked());
    Set fresh = boundary & absorbable;
    if (!fresh.Any()) return false;
    nextRegion = region | fresh;
    Set taken = fresh;
    if (mGraph.HasSameColorEdges()) {
        // A patch that was locked may touch a free patch of its colour: the
        // flood runs on through it.
        for (;;) {
            Set more;
            (fresh & mGraph.WithSameColorNeighbours()).ForEach([&](int node) {
                more |= mGraph.SameColorAdjacent(node);
            });
            more = (more & absorbable).Minus(nextRegion);
            if (!more.Any()) break;
            nextRegion |= more;
            taken |= more;
            fresh = more;
        }
    }
    nextBoundary = (boundary | AdjacentOf(taken)).Minus(nextRegion);
    return true;
}

template <int W>
bool FloodSolverT<W>::ShuffleIsHarmless(const Set& regionBefore, const Set& regionAfter) const {
    Set free = mGraph.All().Minus(regionAfter);
    if (!free.Any()) return true;
    // The shuffle comes before the unlocking of the same move.
    if (!KeyGot(regionBefore)) free = free.Minus(mGraph.Locked());
    if (mGraph.KeyNode() >= 0 && free.Has(mGraph.KeyNode())) return false;
    int colours = 0;
    for (int16_t c = mGraph.ColorStart(); c <= mGraph.ColorEnd(); ++c)
        colours += (free & mGraph.ColorMask(c)).Any() ? 1 : 0;
    return colours <= 1;
}

template <int W>
void FloodSolverT<W>::JoinSameColourNeighbours(Set& layer, const Set& visited) const {
    if (!mGraph.HasSameColorEdges()) return;
    Set fresh = layer & mGraph.WithSameColorNeighbours();
    if (!fresh.Any()) return;
    for (;;) {
        Set more;
        (fresh & mGraph.WithSameColorNeighbours()).ForEach([&](int node) { more |= mGraph.SameColorAdjacent(node); });
        more = more.Minus(visited).Minus(layer);
        if (!more.Any()) return;
        layer |= more;
        fresh = more;
    }
}

template <int W>
int FloodSolverT<W>::LowerBound(const Set& region, const Set& boundary) const {
    return Bound(region, boundary, false);
}

template <int W>
int FloodSolverT<W>::AnyShuffleLowerBound(const Set& region, const Set& boundary) const {
    return Bound(region, boundary, true);
}

template <int W>
int FloodSolverT<W>::Bound(const Set& region, const Set& boundary, bool anyShuffle) const {
    const Set& all = mGraph.All();
    if (region == all) return 0;
    const Set remaining = all.Minus(region);
    const Set& targetMask = mGraph.ColorMask(mGraph.Target());
    // The last move takes target-coloured cells; none left means no win.
    // The shuffle only moves colours about, so it cannot bring one back.
    if (!(remaining & targetMask).Any()) return kUnsolvable;

    const bool keyGot = KeyGot(region);
    const int key = mGraph.KeyNode();
    const int shuffle =
        anyShuffle && mGraph.ShuffleNode() >= 0 && !region.Has(mGraph.ShuffleNode()) ? mGraph.ShuffleNode() : -1;
    const int targetBit = 1 << (mGraph.Target() - mGraph.ColorStart());

    // Breadth-first layers over the remaining patches, locks ignored (a
    // relaxation). Same-coloured neighbours share a layer: one move takes both.
    int layerColours[Set::kMaxNodes + 2];
    int depth = 0;
    int keyDepth = -1;
    int shuffleDepth = -1;
    Set visited = region;
    Set layer = boundary;
    while (layer.Any()) {
        ++depth;
        JoinSameColourNeighbours(layer, visited);
        visited |= layer;
        int colours = 0;
        Set next;
        layer.ForEach([&](int node) {
            colours |= mGraph.ColorBit(node);
            next |= mGraph.Adjacent(node);
        });
        layerColours[depth] = colours;
        if (key >= 0 && !keyGot && layer.Has(key)) keyDepth = depth;
        if (shuffle >= 0 && layer.Has(shuffle)) shuffleDepth = depth;
        layer = next.Minus(visited);
    }
    // Cut off by holes; the shuffle moves colours, never the holes.
    if (visited != all) return kUnsolvable;

    // After d moves (d up to the first move that can take the shuffle cell,
    // when its outcome is left open) every patch deeper than d is still
    // there; each of their colours needs a move of its own, and the final
    // target move is one more when the target is not among them.
    const int last = shuffle >= 0 ? std::min(shuffleDepth, depth - 1) : depth - 1;
    int beyond[Set::kMaxNodes + 2];
    beyond[depth] = 0;
    for (int d = depth - 1; d >= 0; --d) beyond[d] = beyond[d + 1] | layerColours[d + 1];
    int bound = 0;
    for (int d = 0; d <= last; ++d) {
        const int extra = (beyond[d] & targetBit) ? 0 : 1;
        bound = std::max(bound, d + ColourCount(beyond[d]) + extra);
    }
    // Locked patches join only after the key's move. A shuffle may carry
    // the key next to the region, at the earliest one move after it.
    if (!keyGot && (remaining & mGraph.Locked()).Any()) {
        if (keyDepth < 0) return kUnsolvable;
        const int keyMove = shuffle >= 0 ? std::min(keyDepth, shuffleDepth + 1) : keyDepth;
        bound = std::max(bound, keyMove + 1);
    }
    return bound;
}

// With locks left the key's move cannot end the game, and once the key is
// got a board without a free target-coloured cell is lost: one must outlive
// the key's move. Nothing locked is taken before it, so the key is reached
// over free patches; a key of the target colour takes with it every target
// patch beside the region, so the surviving one must keep clear of that path.
template <int W>
bool FloodSolverT<W>::TargetCanOutliveKey(const Set& region, const Set& boundary) const {
    const int key = mGraph.KeyNode();
    if (KeyGot(region) || key < 0 || !mGraph.Locked().Minus(region).Any()) return true;
    Set candidates = mGraph.ColorMask(mGraph.Target()).Minus(region);
    candidates.Clear(key);
    // A locked one cannot be taken by the key's move.
    if ((candidates & mGraph.Locked()).Any()) return true;
    const bool keyTakesTargets = mGraph.ColorOf(key) == mGraph.Target();
    if (keyTakesTargets) candidates = candidates.Minus(boundary);
    if (!candidates.Any()) return false;
    const Set passable = mGraph.All().Minus(region).Minus(mGraph.Locked());
    // A shortest way to the key keeps to the layers before the key's, so a
    // candidate beyond them, neighbours and all, is clear of it.
    const Set near = ReachedUntil(boundary & passable, passable, key);
    if (!near.Has(key)) return false;
    if (candidates.Minus(near).Any()) return true;
    bool survives = false;
    candidates.ForEach([&](int target) {
        if (survives) return;
        Set open = passable;
        open.Clear(target);
        if (keyTakesTargets) open = open.Minus(mGraph.Adjacent(target));
        survives = ReachedUntil(boundary & open, open, key).Has(key);
    });
    return survives;
}

template <int W>
typename FloodSolverT<W>::Set FloodSolverT<W>::ReachedUntil(const Set& from, const Set& open, int node) const {
    Set reached = from;
    Set fresh = from;
    while (fresh.Any() && !reached.Has(node)) {
        fresh = AdjacentOf(fresh).Minus(reached) & open;
        reached |= fresh;
    }
    return reached;
}

template <int W>
int FloodSolverT<W>::SafeLowerBound(const Set& region, const Set& boundary) const {
    const int bound = LowerBound(region, boundary);
    if (bound >= kUnsolvable) return bound;
    return std::max(bound, ShuffleColourBound(region, boundary));
}

// Once the shuffle cell touches the region, every move in its colour takes
// it, so that colour is barred until the one move that may take it, m.
// After m the free cells must be of one colour, the key not among them, and
// the game still needs its target move: every other colour must be gone
// before m, reached without crossing a cell of the shuffle's colour. So: the
// layered bound of those cells in the walled graph, plus two.
// Which colour may stay: the target, unless the key rides in a patch of the
// shuffle's colour. Then only m can take the key, the locks are not yet
// free cells at m, and a lock of the target colour can end the game after
// any colour has stayed.
template <int W>
int FloodSolverT<W>::ShuffleColourBound(const Set& region, const Set& boundary) const {
    const int shuffle = mGraph.ShuffleNode();
    if (shuffle < 0 || region.Has(shuffle) || !boundary.Has(shuffle)) return 0;
    const int16_t shuffleColour = mGraph.ColorOf(shuffle);
    if (shuffleColour == mGraph.Target()) return 0;
    const Set& wall = mGraph.ColorMask(shuffleColour);
    const int key = mGraph.KeyNode();
    const bool keyInWall = !KeyGot(region) && key >= 0 && wall.Has(key);
    Set required = mGraph.All().Minus(region).Minus(wall);
    if (keyInWall) required = required.Minus(mGraph.Locked());

    int layerColours[Set::kMaxNodes + 1];
    int depth = 0;
    Set visited = region | wall;
    Set layer = boundary.Minus(wall);
    Set reached;
    while (layer.Any()) {
        ++depth;
        JoinSameColourNeighbours(layer, visited);
        visited |= layer;
        int colours = 0;
        Set next;
        layer.ForEach([&](int node) {
            if (required.Has(node)) colours |= mGraph.ColorBit(node);
            next |= mGraph.Adjacent(node);
        });
        reached |= layer & required;
        layerColours[depth] = colours;
        layer = next.Minus(visited);
    }
    int unreached = 0;  // colours walled off by the shuffle's colour
    required.Minus(reached).ForEach([&](int node) { unreached |= mGraph.ColorBit(node); });

    auto boundKeeping = [&](int kept) {
        if (unreached & ~kept) return kUnsolvable;
        int bound = 0;
        int beyond = 0;
        for (int d = depth; d >= 1; --d) {
            beyond |= layerColours[d] & ~kept;
            if (beyond) bound = std::max(bound, d - 1 + ColourCount(beyond));
        }
        return bound + 2;
    };
    auto bitOf = [&](int16_t colour) { return 1 << (colour - mGraph.ColorStart()); };
    if (!keyInWall) return boundKeeping(bitOf(mGraph.Target()));
    int bound = kUnsolvable;
    for (int16_t c = mGraph.ColorStart(); c <= mGraph.ColorEnd(); ++c)
        if (c != shuffleColour) bound = std::min(bound, boundKeeping(bitOf(c)));
    return bound;
}

template <int W>
int FloodSolverT<W>::LowerBoundAtStart() const {
    return LowerBound(StartRegion(), StartBoundary());
}

template <int W>
SolveResult FloodSolverT<W>::Solve(const SolveOptions& options, std::unique_ptr<FloodSearchT<W>>* keep) const {
    auto search = std::make_unique<FloodSearchT<W>>(*this, mGraph, options, 1);
    SolveResult exact = search->Run();
    if (exact.exact) {
        if (keep) *keep = std::move(search);
        return exact;
    }
    return Approximate(options, exact.expansions);
}

template <int W>
SolveResult FloodSolverT<W>::SolveSafe(const SolveOptions& options, FloodSearchT<W>* kept) const {
    SolveOptions safe = options;
    safe.shuffle = SolveOptions::Shuffle::Safe;
    if (!kept) return Solve(safe);
    SolveResult exact = kept->RunSafe(safe.costLimit, safe.nodeBudget);
    if (exact.exact) return exact;
    return Approximate(safe, exact.expansions);
}

template <int W>
SolveResult FloodSolverT<W>::Approximate(const SolveOptions& options, long spent) const {
    SolveResult weighted = FloodSearchT<W>(*this, mGraph, options, 2).Run();
    weighted.exact = false;
    if (!weighted.found && weighted.expansions > options.nodeBudget) {
        weighted = BeamSearch(options, 256);
        weighted.exact = false;
    }
    weighted.expansions += spent;
    return weighted;
}

template <int W>
SolveResult FloodSolverT<W>::BeamSearch(const SolveOptions& options, int width) const {
    struct Entry {
        Set region, boundary;
        std::vector<int16_t> moves;
        int h;
        int size;
    };
    SolveResult result;
    const int shuffle = mGraph.ShuffleNode();
    const bool safe = options.shuffle == SolveOptions::Shuffle::Safe && shuffle >= 0;
    std::vector<Entry> beam{Entry{StartRegion(), StartBoundary(), {}, LowerBoundAtStart(), 1}};
    for (int depth = 0; depth < 4 * Set::kMaxNodes && !beam.empty(); ++depth) {
        std::vector<Entry> next;
        for (const Entry& e : beam) {
            for (int16_t c = mGraph.ColorStart(); c <= mGraph.ColorEnd(); ++c) {
                Entry child{Set(), Set(), e.moves, 0, 0};
                if (!Apply(e.region, e.boundary, c, child.region, child.boundary)) continue;
                child.moves.push_back(c);
                if (child.region == mGraph.All()) {
                    if (c != mGraph.Target()) continue;
                    result.found = true;
                    result.moves = child.moves;
                    return result;
                }
                if (safe && !e.region.Has(shuffle) && child.region.Has(shuffle) &&
                    !ShuffleIsHarmless(e.region, child.region))
                    continue;
                child.h = LowerBound(child.region, child.boundary);
                if (child.h >= kUnsolvable) continue;
                child.size = child.region.Count();
                next.push_back(std::move(child));
            }
        }
        std::sort(next.begin(), next.end(),
                  [](const Entry& a, const Entry& b) { return a.h != b.h ? a.h < b.h : a.size > b.size; });
        std::vector<Entry> kept;
        std::unordered_set<uint64_t> seen;
        for (Entry& e : next) {
            if (static_cast<int>(kept.size()) == width) break;
            if (seen.insert(e.region.Hash()).second) kept.push_back(std::move(e));
        }
        beam.swap(kept);
    }
    return result;
}

template class FloodSolverT<2>;
template class FloodSolverT<4>;
