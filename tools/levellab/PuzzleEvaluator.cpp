#include "PuzzleEvaluator.h"

#include <chrono>

#include "game/board/BoardRandom.h"
#include "game/board/CBoard.h"

int PuzzleStats::Wins() const {
    int wins = 0;
    for (int count : movesToWin) wins += count;
    return wins;
}

double PuzzleStats::WinRate(int limit) const {
    if (deals == 0) return 0;
    int wins = 0;
    for (int m = 0; m < static_cast<int>(movesToWin.size()) && m <= limit; ++m) wins += movesToWin[m];
    return static_cast<double>(wins) / deals;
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

PuzzleStats PuzzleEvaluator::Evaluate(const CBoardSettings& settings,
                                      const std::vector<int16_t>& layout, int puzzle) const {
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

    // One seed replays every deal, shuffle draws included.
    const uint64_t seed = mOptions.seed * 1000003u + static_cast<uint64_t>(puzzle);
    do_srand48(static_cast<long>(seed & 0x7fffffff));
    StrongPlayer player(mOptions.play, seed);
    for (int d = 0; d < mOptions.deals; ++d) {
        board.InitLevel(cells.data());
        const PlayResult result = player.Play(board);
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
            if (static_cast<int>(stats.movesToWin.size()) <= result.moves)
                stats.movesToWin.resize(result.moves + 1, 0);
            ++stats.movesToWin[result.moves];
        } else {
            ++stats.unwon;
        }
        stats.inexact += result.exact ? 0 : 1;
        stats.gambles += result.gambled ? 1 : 0;
        stats.mismatches += result.mismatch ? 1 : 0;
    }
    stats.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return stats;
}
