#include "FloodModel.h"

#include <cstdlib>
#include <cstring>

#include "game/board/BoardRandom.h"

FloodModel FloodModel::FromBoard(const CBoard& board) {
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
    const CBoardData* const* state = board.GetBoardState();
    for (int i = 0; i < board.GetMaxGrid(); ++i) {
        model.cells[i] = Cell{state[i]->mColor, state[i]->mActive, state[i]->mSelected, state[i]->mSpecialType};
    }
    return model;
}

bool FloodModel::SameRegionAs(const CBoard& board) const {
    if (static_cast<int>(cells.size()) != board.GetMaxGrid()) return false;
    const CBoardData* const* state = board.GetBoardState();
    for (size_t i = 0; i < cells.size(); ++i)
        if ((cells[i].selected == 1) != (state[i]->mSelected == 1)) return false;
    return true;
}

bool FloodModel::SameStateAs(const CBoard& board) const {
    if (!SameRegionAs(board)) return false;
    const CBoardData* const* state = board.GetBoardState();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].active != 1) continue;
        if (cells[i].color != state[i]->mColor || cells[i].special != state[i]->mSpecialType) return false;
    }
    return keyGot == (board.GetKeyIsGot() == 1);
}

GeneratorStateGuard::GeneratorStateGuard() {
    // seed48 hands back the state it replaces; putting it straight back
    // leaves the sequence untouched.
    unsigned short probe[3] = {0x330e, 0, 0};
    std::memcpy(mSaved, seed48(probe), sizeof mSaved);
    seed48(mSaved);
}

GeneratorStateGuard::~GeneratorStateGuard() { seed48(mSaved); }

std::unique_ptr<ReplayBoard> ReplayBoard::Make() {
    GeneratorStateGuard keep;
    return std::unique_ptr<ReplayBoard>(new ReplayBoard());
}

void ReplayBoard::Load(const FloodModel& model) {
    if (mMaxRow != model.rows || mMaxCol != model.cols || !mBoardState) {
        CBoardSettings shape;
        shape.mNumberOfRow = model.rows;
        shape.mNumberOfCol = model.cols;
        InitBoard(&shape);
    }
    ResetLevel();
    mColorRangeStartValue = model.colorStart;
    mColorRangeEndValue = model.colorEnd;
    mTargetColor = model.target;
    mPlayedColor = model.played;
    mKeyIsGot = model.keyGot ? 1 : 0;
    mShuffleDone = model.shuffleDone ? 1 : 0;
    mMaxMove = kMaxCells;
    for (int i = 0; i < mMaxGrid; ++i) {
        CBoardData* cell = mBoardState[i];
        const FloodModel::Cell& from = model.cells[i];
        cell->mColor = from.color;
        cell->mActive = from.active;
        cell->mSelected = from.selected;
        cell->mSpecialType = from.special;
        cell->mNewlySelected = 0;
    }
}

void ReplayBoard::Play(int16_t color, long seed) {
    GeneratorStateGuard keep;
    do_srand48(seed);
    PlayGame(color);
}
