#pragma once

#include <cstdint>
#include <memory>

#include "FloodModel.h"

// A casual player: looks one or two moves ahead and no further. Each turn
// it takes the colour whose move, followed with two moves of look-ahead by
// the best second move, leaves the largest region; a move that wins within
// its look-ahead comes first (the sooner the better), one that loses within
// it last. Ties go to the larger region after the first move, then to the
// lower colour. It does not know how the shuffle will fall: its look-ahead
// draws from a seed of its own.
class CasualPlayer {
public:
    CasualPlayer(int lookAhead, int moveCap);
    virtual ~CasualPlayer() = default;

    // Plays the dealt level on a board of its own, the shuffles drawing from
    // `seed`. The moves it took to win, or -1 when it lost (or was still
    // playing after the cap).
    int Play(const FloodModel& deal, long seed);
    // The colour it would take in this position.
    int16_t Choose(const FloodModel& position);

private:
    // What the move is worth, looking `depth` moves ahead from `position`.
    double Value(const FloodModel& position, int16_t color, int depth);
    int RegionSize();

    int mLookAhead;
    int mMoveCap;
    std::unique_ptr<ReplayBoard> mBoard;    // the game
    std::unique_ptr<ReplayBoard> mScratch;  // the look-ahead
};
