#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "PuzzleEvaluator.h"

namespace {

PuzzleStats SmallRun(const PlayOptions& play, uint64_t seed) {
    EvaluateOptions options;
    options.deals = 40;
    options.seed = seed;
    options.play = play;
    CBoardSettings settings;
    settings.mNumberOfRow = 6;
    settings.mNumberOfCol = 6;
    settings.mMaxMovesForWin = 20;
    return PuzzleEvaluator(options).Evaluate(settings, std::vector<int16_t>(36, 1), 3);
}

// A player that plans worse takes the shuffle at other moves, and so draws
// from the game's generator differently; the deals after it must not change.
TEST(PuzzleEvaluatorTest, DealsDoNotDependOnHowTheyArePlayed) {
    const PuzzleStats strong = SmallRun(PlayOptions{}, 1);
    PlayOptions weak;
    weak.nodeBudget = 20;
    weak.safeBudget = 5;
    weak.shuffleSamples = 1;
    const PuzzleStats hurried = SmallRun(weak, 1);
    ASSERT_NE(strong.movesToWin, hurried.movesToWin);  // the players differ
    EXPECT_EQ(strong.provenMinimum, hurried.provenMinimum);
    EXPECT_EQ(strong.hopeless, hurried.hopeless);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(strong.lookAheadMovesToWin[k], hurried.lookAheadMovesToWin[k]);

    // The run's seed still picks the deals.
    EXPECT_NE(SmallRun(PlayOptions{}, 2).provenMinimum, strong.provenMinimum);
}

// Every deal draws from a state of its own, and the states differ in their
// low bits too: those alone decide the parity of every colour drawn.
TEST(PuzzleEvaluatorTest, DealsDrawFromUnrelatedStates) {
    std::set<std::string> parities;
    for (int deal = 0; deal < 32; ++deal) {
        PuzzleEvaluator::SeedDeal(1, 3, deal);
        std::string pattern;
        for (int draw = 0; draw < 40; ++draw) pattern += static_cast<char>('0' + lrand48() % 2);
        parities.insert(pattern);
    }
    EXPECT_EQ(parities.size(), 32u);
}

}  // namespace
