#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RampChart.h"
#include "RampCheck.h"

namespace {

// Strong, one-move and two-move rates of a four-puzzle cycle.
std::vector<PuzzleRates> Cycle(std::vector<double> strong, std::vector<double> look2) {
    std::vector<PuzzleRates> rates;
    for (size_t p = 0; p < look2.size(); ++p)
        rates.push_back({static_cast<int>(p + 1), strong[p], look2[p] / 2, look2[p]});
    return rates;
}

struct RampCase {
    const char* name;
    std::vector<double> strong;
    std::vector<double> look2;
    double spreads;      // standard errors on 100 deals
    const char* breach;  // part of the one expected breach; empty when the ramp holds
};

const RampCase kRampCases[] = {
    {"Holds", {0.995, 0.99, 1.0, 0.993}, {0.87, 0.80, 0.82, 0.54}, 0, ""},
    {"StrongPlayerBelowItsFloor",
     {0.995, 0.989, 1.0, 0.993},
     {0.87, 0.80, 0.70, 0.54},
     0,
     "puzzle 2: the strong player wins 98.9 %"},
    {"FirstTooHard", {1, 1, 1, 1}, {0.849, 0.80, 0.70, 0.54}, 0, "puzzle 1, the first"},
    {"LastTooEasy", {1, 1, 1, 1}, {0.87, 0.80, 0.70, 0.551}, 0, "puzzle 4, the last"},
    // Measured from the hardest puzzle so far, not from the one before: a
    // slow climb back is a step back too.
    {"StepBackAboveTheHardestBefore", {1, 1, 1, 1}, {0.87, 0.70, 0.75, 0.55}, 0, "puzzle 3: the two-move"},
    {"SlowClimbBack", {1, 1, 1, 1, 1}, {0.87, 0.70, 0.72, 0.745, 0.55}, 0, "puzzle 4: the two-move"},
    // Two standard errors on 100 deals: the strong floor at 97.0 %, the first
    // puzzle's at 77.9 %, the last's ceiling at 65.0 %, a step of 17 points
    // allowed above 70 %.
    {"SpreadsWidenEveryBound", {0.975, 0.975, 0.975, 0.975}, {0.79, 0.70, 0.86, 0.64}, 2, ""},
    {"SpreadsStillCatchAFarStep", {1, 1, 1, 1}, {0.87, 0.60, 0.85, 0.55}, 2, "puzzle 3: the two-move"},
};

class RampCheckTest : public ::testing::TestWithParam<RampCase> {};

TEST_P(RampCheckTest, Judges) {
    const RampCase& c = GetParam();
    RampBounds bounds;
    bounds.spreads = c.spreads;
    bounds.deals = 100;
    const std::vector<std::string> breaches = RampCheck(bounds).Breaches(Cycle(c.strong, c.look2));
    std::string all;
    for (const std::string& line : breaches) all += line + "\n";
    if (!*c.breach) {
        EXPECT_TRUE(breaches.empty()) << all;
        return;
    }
    ASSERT_EQ(breaches.size(), 1u) << all;
    EXPECT_NE(all.find(c.breach), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(Ramps, RampCheckTest, ::testing::ValuesIn(kRampCases),
                         [](const auto& info) { return std::string(info.param.name); });

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// One line and one dot per puzzle for each player, the first puzzle's rate
// of 100 % drawn at the plot's top and 0 % at its bottom.
TEST(RampChartTest, DrawsEachPlayersRatePerPuzzle) {
    std::vector<PuzzleRates> rates = Cycle({1, 0.99, 0.995}, {0.9, 0.7, 0.5});
    rates[0].look1 = 0;
    const std::string svg = RampChart(RampBounds(), "limit 20 <test>").Svg(rates);
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(Count(svg, "<polyline"), 3u);
    EXPECT_EQ(Count(svg, "<circle"), 9u);
    EXPECT_NE(svg.find("limit 20 &lt;test&gt;"), std::string::npos);
    // Strong at 100 % on the first puzzle: y = the plot's top (64); the
    // one-move player at 0 %: y = its bottom (440 - 56).
    EXPECT_NE(svg.find("cy=\"64.0\" r=\"3\" fill=\"#1f4e79\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("cy=\"384.0\" r=\"3\" fill=\"#7f7f7f\""), std::string::npos) << svg;
}

}  // namespace
