#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/CBoard.h"

// A snapshot of a board's level state: what the region graph is built from
// and what a ReplayBoard plays on.
class FloodModel {
public:
    struct Cell {
        int16_t color = 0;
        int16_t active = 0;
        int16_t selected = 0;
        int16_t special = 0;
    };

    static FloodModel FromBoard(const CBoard& board);

    // Whether the region equals the board's.
    bool SameRegionAs(const CBoard& board) const;
    // Whether colours, region and special cells all equal the board's.
    bool SameStateAs(const CBoard& board) const;

    int rows = 0;
    int cols = 0;
    int16_t target = -1;
    int16_t played = -1;
    int16_t colorStart = 1;
    int16_t colorEnd = 6;
    bool keyGot = false;
    bool shuffleDone = false;
    std::vector<Cell> cells;
};

// The game's own board replaying from a snapshot, so every look-ahead obeys
// the real rules. Its draws come from seeds of its own and leave the shared
// generator where the game had it.
class ReplayBoard : public CBoard {
public:
    // The board's constructor seeds the shared generator from the clock, so
    // replay boards are made only here, with the generator's state kept.
    static std::unique_ptr<ReplayBoard> Make();

    void Load(const FloodModel& model);
    // One move; the shuffle, if this move makes it, draws from `seed`.
    void Play(int16_t color, long seed);
    // CheckForGameOver without a move limit: 0 play on, 1 won, 2 lost.
    int Outcome() { return CheckForGameOver(); }

private:
    ReplayBoard() = default;
};

// Keeps the shared 48-bit generator's state for the guard's lifetime.
class GeneratorStateGuard {
public:
    GeneratorStateGuard();
    ~GeneratorStateGuard();
    GeneratorStateGuard(const GeneratorStateGuard&) = delete;
    GeneratorStateGuard& operator=(const GeneratorStateGuard&) = delete;

private:
    unsigned short mSaved[3];
};
