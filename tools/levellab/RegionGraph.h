#pragma once

#include <cstdint>
#include <vector>

#include "FloodModel.h"
#include "NodeSet.h"

// The level as a graph of merged colour regions: node 0 is the flooded
// region, every other node a connected set of free cells of one colour and
// one lock state (a locked and a free patch of one colour stay apart: the
// lock opens later). The special cells ride in the node that holds them.
template <int W>
class RegionGraphT {
public:
    using Set = NodeSetT<W>;

    // False when the level has more regions than a Set holds.
    bool Build(const FloodModel& model);

    int NodeCount() const { return static_cast<int>(mColor.size()); }
    int16_t ColorOf(int node) const { return mColor[node]; }
    // 1 << (colour - ColorStart()), 0 for the region node.
    int ColorBit(int node) const { return mColorBit[node]; }
    const Set& Adjacent(int node) const { return mAdjacent[node]; }
    // Neighbours of the same colour; only locked patches have them.
    const Set& SameColorAdjacent(int node) const { return mSameColorAdjacent[node]; }
    bool HasSameColorEdges() const { return mHasSameColorEdges; }
    // The nodes that have neighbours of their own colour: the only ones a
    // walk over same-coloured neighbours need visit.
    const Set& WithSameColorNeighbours() const { return mWithSameColorNeighbours; }
    const Set& ColorMask(int16_t color) const { return mColorMask[color - mColorStart]; }
    const Set& Locked() const { return mLocked; }
    const Set& All() const { return mAll; }
    int KeyNode() const { return mKeyNode; }                      // -1 when the key is used or missing
    int ShuffleNode() const { return mShuffleNode; }              // -1 when the shuffle is used or missing
    int NodeOfCell(int cell) const { return mNodeOfCell[cell]; }  // -1 for a hole
    int CellCount() const { return static_cast<int>(mNodeOfCell.size()); }
    int16_t ColorStart() const { return mColorStart; }
    int16_t ColorEnd() const { return mColorEnd; }
    int16_t Target() const { return mTarget; }
    bool KeyGotAtStart() const { return mKeyGotAtStart; }

    // Neighbours of a set of nodes, the set itself included.
    Set Neighbours(const Set& set) const;

private:
    std::vector<int16_t> mColor;
    std::vector<int> mColorBit;
    std::vector<Set> mAdjacent;
    std::vector<Set> mSameColorAdjacent;
    std::vector<Set> mColorMask;
    std::vector<int> mNodeOfCell;
    Set mWithSameColorNeighbours;
    Set mLocked;
    Set mAll;
    int mKeyNode = -1;
    int mShuffleNode = -1;
    int16_t mColorStart = 1;
    int16_t mColorEnd = 6;
    int16_t mTarget = -1;
    bool mKeyGotAtStart = false;
    bool mHasSameColorEdges = false;
};
