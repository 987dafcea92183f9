#include "FloodModel.h"

#include <utility>

#include "game/board/CBoard.h"

FloodModel FloodModel::FromBoard(CBoard& board) {
    FloodModel model;
    model.rows = board.GetMaxRow();
    model.cols = board.GetMaxCol();
    model.target = board.GetTargetColor();
    model.played = board.GetPlayedColor();
    model.colorStart = board.GetColorRangeStartValue();
    model.colorEnd = board.GetColorRangeEndValue();
    model.keyGot = board.GetKeyIsGot() == 1;
    model.shuffleDone = board.GetShuffleDone() == 1;
    model.cells.resize(board.GetMaxGrid());
    CBoardData** state = board.GetBoardState();
    for (int i = 0; i < board.GetMaxGrid(); ++i) {
        model.cells[i] = Cell{state[i]->mColor, state[i]->mActive, state[i]->mSelected,
                              state[i]->mSpecialType};
    }
    return model;
}

void FloodModel::Play(int16_t color, std::mt19937_64& random) {
    played = color;
    const int n = static_cast<int>(cells.size());
    std::vector<int> stack;
    for (int i = 0; i < n; ++i) {
        if (cells[i].active == 1 && cells[i].selected == 1) {
            cells[i].color = color;
            stack.push_back(i);
        }
    }
    // The flood's closure; the order of absorption does not change it.
    int pendingShuffle = -1;
    int pendingKey = -1;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int col = at % cols;
        const int neighbours[4] = {col != cols - 1 ? at + 1 : -1, col != 0 ? at - 1 : -1,
                                   at + cols, at - cols};
        for (int next : neighbours) {
            if (next < 0 || next >= n) continue;
            Cell& cell = cells[next];
            if (cell.active != 1 || cell.selected == 1 || cell.color != color || cell.special == 3)
                continue;
            cell.selected = 1;
            if (cell.special == 1) pendingShuffle = next;
            if (cell.special == 2) pendingKey = next;
            stack.push_back(next);
        }
    }
    if (pendingShuffle != -1) {
        cells[pendingShuffle].special = 0;
        Shuffle(random);
        shuffleDone = true;
    }
    if (pendingKey != -1) {
        cells[pendingKey].special = 0;
        keyGot = true;
        for (Cell& cell : cells)
            if (cell.special == 3) cell.special = 0;
    }
}

void FloodModel::Shuffle(std::mt19937_64& random) {
    const int n = static_cast<int>(cells.size());
    auto stays = [](const Cell& c) { return c.selected == 1 || c.active != 1 || c.special == 3; };
    for (int i = 0; i < n; ++i) {
        if (stays(cells[i])) continue;
        int r;
        do {
            r = static_cast<int>(random() % static_cast<uint64_t>(n));
        } while (!(cells[r].active != 0 &&
                   (cells[r].active != 1 || (cells[r].selected != 1 && cells[r].special != 3))));
        if (r < n - 1) std::swap(cells[i], cells[r]);
    }
}

int FloodModel::Outcome() const {
    bool allSelected = true;
    bool noTargetLeft = true;
    for (const Cell& cell : cells) {
        if (cell.active != 1 || cell.selected == 1) continue;
        allSelected = false;
        if (!keyGot || cell.color == target) noTargetLeft = false;
    }
    if (allSelected) return played == target ? 1 : 2;
    return noTargetLeft ? 2 : 0;
}

bool FloodModel::SameRegionAs(CBoard& board) const {
    if (static_cast<int>(cells.size()) != board.GetMaxGrid()) return false;
    CBoardData** state = board.GetBoardState();
    for (size_t i = 0; i < cells.size(); ++i)
        if ((cells[i].selected == 1) != (state[i]->mSelected == 1)) return false;
    return true;
}

bool FloodModel::SameStateAs(CBoard& board) const {
    if (!SameRegionAs(board)) return false;
    CBoardData** state = board.GetBoardState();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].active != 1) continue;
        if (cells[i].color != state[i]->mColor || cells[i].special != state[i]->mSpecialType)
            return false;
    }
    return keyGot == (board.GetKeyIsGot() == 1);
}

bool FloodModel::HasPendingShuffle() const {
    for (const Cell& cell : cells)
        if (cell.active == 1 && cell.selected != 1 && cell.special == 1) return true;
    return false;
}
