#include "CasualPlayer.h"

#include "game/board/CBoardData.h"

namespace {

// Larger than any region, so that a win or a loss outweighs every region.
constexpr double kDecided = 1e9;
// The look-ahead's shuffles all fall the same way.
constexpr long kLookAheadSeed = 12345;

}  // namespace

CasualPlayer::CasualPlayer(int lookAhead, int moveCap)
    : mLookAhead(lookAhead < 1 ? 1 : lookAhead),
      mMoveCap(moveCap),
      mBoard(ReplayBoard::Make()),
      mScratch(ReplayBoard::Make()) {}

int CasualPlayer::RegionSize() {
    int size = 0;
    CBoardData** cells = mScratch->GetBoardState();
    for (int i = 0; i < mScratch->GetMaxGrid(); ++i) size += cells[i]->mActive == 1 && cells[i]->mSelected == 1;
    return size;
}

double CasualPlayer::Value(const FloodModel& position, int16_t color, int depth) {
    // A move decided at once outweighs one decided a move later, which
    // outweighs every region.
    mScratch->Load(position);
    mScratch->Play(color, kLookAheadSeed);
    const int outcome = mScratch->Outcome();
    if (outcome != 0) return (outcome == 1 ? kDecided : -kDecided) * 2 * depth;
    const int region = RegionSize();
    if (depth == 1) return region;
    const FloodModel next = FloodModel::FromBoard(*mScratch);
    double best = -kDecided * 2;
    for (int16_t second = next.colorStart; second <= next.colorEnd; ++second) {
        const double value = Value(next, second, depth - 1);
        if (value > best) best = value;
    }
    if (best >= kDecided || best <= -kDecided) return (best > 0 ? kDecided : -kDecided) + region;
    // The best second move decides; the first move's own region breaks ties.
    return best * static_cast<double>(position.cells.size() + 1) + region;
}

int16_t CasualPlayer::Choose(const FloodModel& position) {
    int16_t chosen = position.colorStart;
    double best = 0;
    for (int16_t color = position.colorStart; color <= position.colorEnd; ++color) {
        const double value = Value(position, color, mLookAhead);
        if (color == position.colorStart || value > best) {
            best = value;
            chosen = color;
        }
    }
    return chosen;
}

int CasualPlayer::Play(const FloodModel& deal, long seed) {
    mBoard->Load(deal);
    for (int move = 1; move <= mMoveCap; ++move) {
        mBoard->Play(Choose(FloodModel::FromBoard(*mBoard)), seed + move);
        const int outcome = mBoard->Outcome();
        if (outcome == 1) return move;
        if (outcome == 2) return -1;
    }
    return -1;
}
