#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/CLevelFile.h"

namespace {

struct SplitCase {
    const char* text;
    std::vector<int16_t> values;
};

// Spaces alone separate values; a line break must touch a space on exactly
// one side, or it joins two values or makes one of its own.
const SplitCase kSplitCases[] = {
    {"1 0 \n1", {1, 0, 1}},
    {"1 0\n 1", {1, 0, 1}},
    {"1 0\n1", {1, 0}},
    {"1 0 \n 1", {1, 0, 0, 1}},
    {"   1   1  ", {1, 1}},
    {"", {}},
    {"x 1 -1 +1 2junk 70000", {0, 1, -1, 1, 2, static_cast<int16_t>(70000)}},
    {"1\t0 1", {1, 1}},
};

TEST(LevelFileTest, SplitsAtSpacesOnly) {
    for (const SplitCase& c : kSplitCases) {
        std::vector<int16_t> layout(8, 7);
        const int32_t count = CLevelFile::ParseValues(c.text, layout.data(), 8);
        EXPECT_EQ(count, static_cast<int32_t>(c.values.size())) << c.text;
        for (size_t i = 0; i < 8; ++i) {
            const int16_t expected = i < c.values.size() ? c.values[i] : 7;
            EXPECT_EQ(layout[i], expected) << '"' << c.text << "\" value " << i;
        }
    }
}

TEST(LevelFileTest, StoresNoMoreThanTheGridHolds) {
    std::vector<int16_t> layout(4, 9);
    EXPECT_EQ(CLevelFile::ParseValues("0 0 0 0 0 0 ", layout.data(), 3), 6);
    EXPECT_EQ(layout, (std::vector<int16_t>{0, 0, 0, 9}));
}

TEST(LevelFileTest, NamesAndLogFormat) {
    EXPECT_EQ(CLevelFile::PathForPuzzle(7), "Raw/Generic/tppuzl007.txt");
    EXPECT_EQ(CLevelFile::PathForPuzzle(12), "Raw/Generic/tppuzl012.txt");
    EXPECT_EQ(CLevelFile::PathForPuzzle(123), "Raw/Generic/tppuzl123.txt");
    const int16_t grid[] = {1, 1, 0, 1, -2, 1};
    EXPECT_EQ(CLevelFile::FormatGrid(grid, 2, 3), "1 1 0 \n 1 -2 1 \n ");
}

}  // namespace
