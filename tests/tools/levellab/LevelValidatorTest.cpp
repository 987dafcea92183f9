#include <gtest/gtest.h>

#include <string>

#include "LevelValidator.h"

namespace {

struct ValidatorCase {
    const char* name;
    const char* text;
    bool ok;
    const char* finding;  // part of one finding's message; empty for none
};

// A 3 x 4 board with at most one lock: shuffle, key and lock need three
// playable cells from cell 4 on, besides the start cell.
const ValidatorCase kCases[] = {
    {"RowsEndingInASpaceThenABreak", "1 1 1 1 \n1 1 1 1 \n1 1 1 1 \n", true, ""},
    {"BreakBeforeTheSpace", "1 1 1 1\n 1 1 1 1\n 1 1 1 1\n", true, ""},
    {"TooFewValues", "1 1 1 1 \n1 1 1 1 \n1 1 1 \n", false, "11 values for 12 cells"},
    {"TooManyValues", "1 1 1 1 \n1 1 1 1 \n1 1 1 1 1 \n", false, "13 values for 12 cells"},
    {"ValueOtherThanZeroOrOne", "1 1 1 1 \n1 2 1 1 \n1 1 1 1 \n", false, "value 2"},
    {"NegativeValue", "1 1 1 1 \n1 1 -1 1 \n1 1 1 1 \n", false, "value -1"},
    {"NotANumber", "1 1 1 1 \n1 x 1 1 \n1 1 1 1 \n", false, "\"x\" is not a single value"},
    {"SignWithoutDigits", "1 1 1 1 \n1 - 1 1 \n1 1 1 1 \n", false, "\"-\" is not a single value"},
    {"BreakWithoutASpaceJoinsTwoValues", "1 1 1 1\n1 1 1 1 \n1 1 1 1 \n", false, "joins two values"},
    {"BreakBetweenTwoSpacesInsertsAHole", "1 1 1 1 \n 1 1 1 1 \n1 1 1 \n", false, "reads as an extra 0"},
    {"TooFewEligibleCells", "1 1 1 1 \n1 1 0 0 \n0 0 0 0 \n", false, "room for 2 special cells"},
    {"CellOutOfReach", "1 1 1 1 \n1 0 1 1 \n0 1 0 1 \n", false, "cannot be reached"},
    {"NoPlayableCell", "0 0 0 0 \n0 0 0 0 \n0 0 0 0 \n", false, "no playable cell"},
};

class LevelValidatorTest : public ::testing::TestWithParam<ValidatorCase> {};

TEST_P(LevelValidatorTest, Reports) {
    const ValidatorCase& c = GetParam();
    const LevelValidator validator(3, 4, 1);
    const LevelCheck check = validator.Check(c.text);
    EXPECT_EQ(check.Ok(), c.ok);
    std::string all;
    for (const LevelFinding& f : check.findings) all += f.message + "\n";
    if (*c.finding)
        EXPECT_NE(all.find(c.finding), std::string::npos) << all;
    else
        EXPECT_TRUE(check.findings.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(Files, LevelValidatorTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The layout it reports is the one the game would deal from, traps included.
TEST(LevelValidatorLayoutTest, MatchesTheGamesReading) {
    const LevelValidator validator(2, 3, 0);
    EXPECT_EQ(validator.Check("1 0\n1 1 1 1 ").layout, (std::vector<int16_t>{1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(validator.Check("1 1 \n 1 1 ").layout, (std::vector<int16_t>{1, 1, 0, 1, 1, 1}));
    const LevelCheck longFile = validator.Check(std::string(1200, ' ') + "1 1 1 1 1 0 ");
    EXPECT_EQ(longFile.layout.back(), 0);
    EXPECT_NE(longFile.findings.front().message.find("longer than 999"), std::string::npos);
}

}  // namespace
