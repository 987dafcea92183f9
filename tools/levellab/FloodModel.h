#pragma once

#include <cstdint>
#include <random>
#include <vector>

class CBoard;

// A copy of a board's level state that replays the rules of a move, for the
// solver to look ahead and to sample the shuffle's outcomes without touching
// the real board or its random generator.
class FloodModel {
public:
    struct Cell {
        int16_t color = 0;
        int16_t active = 0;
        int16_t selected = 0;
        int16_t special = 0;
    };

    static FloodModel FromBoard(CBoard& board);

    // One move as CBoard::PlayGame makes it; the shuffle draws from `random`.
    void Play(int16_t color, std::mt19937_64& random);
    // The end-of-game rule without the move limit: 0 play on, 1 won, 2 lost.
    int Outcome() const;
    // Whether the region equals the real board's.
    bool SameRegionAs(CBoard& board) const;
    // Whether colours, region and special cells all equal the real board's.
    bool SameStateAs(CBoard& board) const;

    bool HasPendingShuffle() const;  // an unused shuffle cell outside the region

    int rows = 0;
    int cols = 0;
    int16_t target = -1;
    int16_t played = -1;
    int16_t colorStart = 1;
    int16_t colorEnd = 6;
    bool keyGot = false;
    bool shuffleDone = false;
    std::vector<Cell> cells;

private:
    void Shuffle(std::mt19937_64& random);
};
