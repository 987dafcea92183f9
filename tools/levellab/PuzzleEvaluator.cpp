#include "PuzzleEvaluator.h"

#include <chrono>
#include <cstdlib>

#include "CasualPlayer.h"
#include "FloodModel.h"
#include "game/board/CBoard.h"

int PuzzleStats::Wins() const {
    int wins = 0;
    for (int count : movesToWin) wins += count;
    return wins;
}

namespace {

double ShareWithin(const std::vector<int>& movesToWin, int deals, int limit) {
    if (deals == 0) return 0;
    int wins = 0;
    for (int m = 0; m < static_cast<int>(movesToWin.size()) && m <= limit; ++m) wins += movesToWin[m];
    return static_cast<double>(wins) / deals;
}

void Count(std::vector<int>& histogram, int moves) {
    if (static_cast<int>(histogram.size()) <= moves) histogram.resize(moves + 1, 0);
    ++histogram[moves];
}

}  // namespace

double PuzzleStats::WinRate(int limit) const { return ShareWithin(movesToWin, deals, limit); }

double PuzzleStats::LookAheadWinRate(int lookAhead, int limit) const {
    if (lookAhead < 1 || lookAhead > 2) return 0;
    return ShareWithin(lookAheadMovesToWin[lookAhead - 1], deals, limit);
}

int PuzzleStats::LimitFor(double share) const {
    int wins = 0;
    for (int m = 0; m < static_cast<int>(movesToWin.size()); ++m) {
        wins += movesToWin[m];
        if (wins >= share * deals) return m;
    }
    return -1;
}

int PuzzleStats::Percentile(double share) const {
    const int wins = Wins();
    int seen = 0;
    for (int m = 0; m < static_cast<int>(movesToWin.size()); ++m) {
        seen += movesToWin[m];
        if (wins > 0 && seen >= share * wins) return m;
    }
    return -1;
}

double PuzzleStats::ProvenLossRate(int limit) const {
    if (deals == 0) return 0;
    int lost = hopeless;
    for (int m = limit + 1; m < static_cast<int>(provenMinimum.size()); ++m) lost += provenMinimum[m];
    return static_cast<double>(lost) / deals;
}

double PuzzleStats::MeanMoves() const {
    const int wins = Wins();
    double total = 0;
    for (int m = 0; m < static_cast<int>(movesToWin.size()); ++m) total += double(m) * movesToWin[m];
    return wins ? total / wins : 0;
}

uint64_t PuzzleEvaluator::SeedDeal(uint64_t runSeed, int puzzle, int deal) {
    // splitmix64's finaliser: neighbouring deals and puzzles far apart.
    uint64_t z = runSeed * 0x9e3779b97f4a7c15ull + static_cast<uint64_t>(puzzle) * 0xbf58476d1ce4e5b9ull +
                 static_cast<uint64_t>(deal) * 0x94d049bb133111ebull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // All 48 bits of the state: srand48 fixes the low 16, and since the low
    // bits of a linear congruential state follow only the bits below them,
    // every deal's colour parities would follow one of four sequences.
    unsigned short state[3] = {static_cast<unsigned short>(z), static_cast<unsigned short>(z >> 16),
                               static_cast<unsigned short>(z >> 32)};
    seed48(state);
    return z;
}

PuzzleStats PuzzleEvaluator::Evaluate(const CBoardSettings& settings, const std::vector<int16_t>& layout,
                                      int puzzle) const {
    const auto begin = std::chrono::steady_clock::now();
    PuzzleStats stats;
    CBoard board;
    CBoardSettings open = settings;
    // The player's own count is what is measured, so the board must not stop
    // the game at the configured limit.
    open.mMaxMovesForWin = mOptions.play.moveCap + 1;
    board.InitBoard(&open);
    std::vector<int16_t> cells = layout;
    cells.resize(board.GetMaxGrid(), 1);

    const uint64_t seed = mOptions.seed * 1000003u + static_cast<uint64_t>(puzzle);
    StrongPlayer player(mOptions.play, seed);
    CasualPlayer casual[2] = {CasualPlayer(1, mOptions.play.moveCap), CasualPlayer(2, mOptions.play.moveCap)};
    for (int d = 0; d < mOptions.deals; ++d) {
        // The real shuffle draws on from where its deal left the generator.
        const uint64_t dealSeed = SeedDeal(mOptions.seed, puzzle, d);
        board.InitLevel(cells.data());
        player.Reseed(dealSeed);
        const FloodModel deal = FloodModel::FromBoard(board);
        const PlayResult result = player.Play(board);
        for (int k = 0; k < 2; ++k) {
            const int moves = casual[k].Play(deal, static_cast<long>((seed + d) & 0x7fffffff));
            if (moves > 0) Count(stats.lookAheadMovesToWin[k], moves);
        }
        ++stats.deals;
        if (result.bound < 0) {
            ++stats.unbounded;
        } else if (result.bound >= FloodSolverT<2>::kUnsolvable) {
            ++stats.hopeless;
        } else {
            if (static_cast<int>(stats.provenMinimum.size()) <= result.bound)
                stats.provenMinimum.resize(result.bound + 1, 0);
            ++stats.provenMinimum[result.bound];
        }
        if (result.won) {
            Count(stats.movesToWin, result.moves);
        } else {
            ++stats.unwon;
        }
        stats.inexact += result.exact ? 0 : 1;
        stats.gambles += result.gambled ? 1 : 0;
        stats.mismatches += result.mismatch ? 1 : 0;
    }
    stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return stats;
}
