#pragma once

#include <cstdint>
#include <vector>

#include "StrongPlayer.h"
#include "game/board/CBoardSettings.h"

// What a strong player makes of many deals of one puzzle.
struct PuzzleStats {
    int deals = 0;
    int unwon = 0;                // deals the player could not win at all
    std::vector<int> movesToWin;  // histogram: entry m counts the deals won in m moves
    // Histogram of the any-shuffle lower bound at the deal: entry m counts
    // the deals no player can win in fewer than m moves.
    std::vector<int> provenMinimum;
    int hopeless = 0;    // deals no player can win at all
    int unbounded = 0;   // deals too large for the bound
    int inexact = 0;     // deals where a search hit its budget
    int gambles = 0;     // deals where the player took the shuffle early
    int mismatches = 0;  // deals where the model and the board disagreed
    // The same deals played by the casual players (CasualPlayer) who look
    // one and two moves ahead: histograms of the moves they won in.
    std::vector<int> lookAheadMovesToWin[2];
    double seconds = 0;

    int Wins() const;
    // Share of deals won within a move limit.
    double WinRate(int limit) const;
    // The same for the casual player looking `lookAhead` (1 or 2) moves ahead.
    double LookAheadWinRate(int lookAhead, int limit) const;
    // Smallest limit at which the share reaches `share`; -1 when no limit does.
    int LimitFor(double share) const;
    int Percentile(double share) const;  // of the moves of the won deals
    // Share of deals that no player can win within a move limit, however
    // lucky the shuffle (deals without a bound count as winnable).
    double ProvenLossRate(int limit) const;
    double MeanMoves() const;
};

struct EvaluateOptions {
    int deals = 1000;
    uint64_t seed = 1;
    PlayOptions play;
};

class PuzzleEvaluator {
public:
    explicit PuzzleEvaluator(const EvaluateOptions& options) : mOptions(options) {}
    virtual ~PuzzleEvaluator() = default;

    // Deals the puzzle with the real board again and again and plays every
    // deal to its end. `layout` holds one value per cell.
    PuzzleStats Evaluate(const CBoardSettings& settings, const std::vector<int16_t>& layout, int puzzle) const;

    // Sets the game's generator for a deal from the run's seed, the puzzle
    // and the deal's place in the run, never how the deals before it were
    // played; returns the seed for the players' own draws.
    static uint64_t SeedDeal(uint64_t runSeed, int puzzle, int deal);

private:
    EvaluateOptions mOptions;
};
