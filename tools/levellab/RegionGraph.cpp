#include "RegionGraph.h"

template <int W>
bool RegionGraphT<W>::Build(const FloodModel& model) {
    const int n = static_cast<int>(model.cells.size());
    const int cols = model.cols;
    mColorStart = model.colorStart;
    mColorEnd = model.colorEnd;
    mTarget = model.target;
    mKeyGotAtStart = model.keyGot;
    mColor.clear();
    mNodeOfCell.assign(n, -1);
    mKeyNode = -1;
    mShuffleNode = -1;
    mLocked = Set();
    mAll = Set();
    mHasSameColorEdges = false;
    mWithSameColorNeighbours = Set();

    auto playable = [&](int i) { return model.cells[i].active == 1; };
    auto neighbours = [&](int at, int out[4]) {
        const int col = at % cols;
        out[0] = col != cols - 1 && at + 1 < n ? at + 1 : -1;
        out[1] = col != 0 ? at - 1 : -1;
        out[2] = at + cols < n ? at + cols : -1;
        out[3] = at - cols;
    };

    // Node 0: the region (its colour does not matter to any rule).
    mColor.push_back(0);
    for (int i = 0; i < n; ++i)
        if (playable(i) && model.cells[i].selected == 1) mNodeOfCell[i] = 0;

    std::vector<int> stack;
    for (int i = 0; i < n; ++i) {
        if (!playable(i) || mNodeOfCell[i] != -1) continue;
        const int node = NodeCount();
        if (node >= Set::kMaxNodes) return false;
        const FloodModel::Cell& seed = model.cells[i];
        const bool locked = seed.special == 3;
        mColor.push_back(seed.color);
        mNodeOfCell[i] = node;
        stack.assign(1, i);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            int next[4];
            neighbours(at, next);
            for (int j : next) {
                if (j < 0 || !playable(j) || mNodeOfCell[j] != -1) continue;
                const FloodModel::Cell& cell = model.cells[j];
                if (cell.selected == 1 || cell.color != seed.color || (cell.special == 3) != locked) continue;
                mNodeOfCell[j] = node;
                stack.push_back(j);
            }
        }
    }

    const int nodes = NodeCount();
    mAdjacent.assign(nodes, Set());
    mSameColorAdjacent.assign(nodes, Set());
    mColorMask.assign(mColorEnd - mColorStart + 1, Set());
    for (int i = 0; i < n; ++i) {
        const int a = mNodeOfCell[i];
        if (a < 0) continue;
        if (a > 0) {
            const FloodModel::Cell& cell = model.cells[i];
            if (cell.special == 3) mLocked.Set(a);
            if (cell.special == 2) mKeyNode = a;
            if (cell.special == 1) mShuffleNode = a;
        }
        int next[4];
        neighbours(i, next);
        for (int j : next) {
            if (j < 0 || mNodeOfCell[j] < 0 || mNodeOfCell[j] == a) continue;
            mAdjacent[a].Set(mNodeOfCell[j]);
        }
    }
    mColorBit.assign(nodes, 0);
    for (int node = 0; node < nodes; ++node) {
        mAll.Set(node);
        if (node > 0 && mColor[node] >= mColorStart && mColor[node] <= mColorEnd)
            mColorBit[node] = 1 << (mColor[node] - mColorStart);
        if (node == 0) continue;
        if (mColor[node] >= mColorStart && mColor[node] <= mColorEnd) mColorMask[mColor[node] - mColorStart].Set(node);
    }
    for (int node = 1; node < nodes; ++node) {
        if (mColor[node] < mColorStart || mColor[node] > mColorEnd) continue;
        mSameColorAdjacent[node] = mAdjacent[node] & ColorMask(mColor[node]);
        if (!mSameColorAdjacent[node].Any()) continue;
        mHasSameColorEdges = true;
        mWithSameColorNeighbours.Set(node);
    }
    return true;
}

template <int W>
typename RegionGraphT<W>::Set RegionGraphT<W>::Neighbours(const Set& set) const {
    Set out = set;
    set.ForEach([&](int node) { out |= mAdjacent[node]; });
    return out;
}

template class RegionGraphT<2>;
template class RegionGraphT<4>;
