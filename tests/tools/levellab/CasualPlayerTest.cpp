#include <gtest/gtest.h>

#include <vector>

#include "CasualPlayer.h"
#include "PuzzleEvaluator.h"

namespace {

// A row of cells, the first in the region, no special cell.
FloodModel Row(const std::vector<int16_t>& colors, int16_t target) {
    FloodModel level;
    level.rows = 1;
    level.cols = static_cast<int>(colors.size());
    level.target = target;
    level.colorStart = 1;
    level.colorEnd = 4;
    level.played = colors[0];
    for (size_t i = 0; i < colors.size(); ++i)
        level.cells.push_back({colors[i], 1, i == 0 ? int16_t(1) : int16_t(0), 0});
    return level;
}

// Both players take a win as soon as they see it, grow the region
// otherwise, and never finish the board in another colour than the target.
TEST(CasualPlayerTest, WinAtOnceWhenTheyCanAndGrowTheRegionOtherwise) {
    struct Case {
        std::vector<int16_t> colors;
        int16_t target;
        int oneMove, twoMoves;  // moves to win, -1 lost
    };
    const Case cases[] = {
        // Growth first, then the target: both win in two.
        {{1, 2, 3}, 3, 2, 2},
        // A win at once is taken at once.
        {{1, 3, 3}, 3, 1, 1},
        // Only a move in 1 completes the board, and 1 is not the target.
        {{1, 2, 2}, 1, -1, -1},
    };
    for (const Case& c : cases) {
        for (int look = 1; look <= 2; ++look) {
            CasualPlayer player(look, 30);
            EXPECT_EQ(player.Play(Row(c.colors, c.target), 7), look == 1 ? c.oneMove : c.twoMoves)
                << "look-ahead " << look << ", target " << c.target;
        }
    }
}

// Over real deals, each player wins at least as often as one who looks less
// far ahead; a look-ahead that misjudged wins, losses or regions would break
// the order.
TEST(CasualPlayerTest, FartherLookAheadWinsMoreOftenOnRealDeals) {
    EvaluateOptions options;
    options.deals = 80;
    CBoardSettings settings;
    settings.mMaxMovesForWin = 20;
    const PuzzleStats stats = PuzzleEvaluator(options).Evaluate(settings, std::vector<int16_t>(100, 1), 1);
    const double one = stats.LookAheadWinRate(1, 20);
    const double two = stats.LookAheadWinRate(2, 20);
    EXPECT_GT(one, 0.2);
    EXPECT_GT(two, one);
    EXPECT_GE(stats.WinRate(20), two);
}

}  // namespace
