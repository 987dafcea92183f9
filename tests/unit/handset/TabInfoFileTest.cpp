#include <gtest/gtest.h>

#include "handset/TabInfoFile.h"
#include "unit/handset/HandSetTest.h"

namespace {

using handsettest::HandSetTest;

TEST(ReadTabNumbersTest, FieldsFillOwnUpDownLeftRightInOrder) {
    const struct {
        const char* text;
        TabNumbers numbers;
    } cases[] = {
        {"3,1,5,2,4", {3, 1, 5, 2, 4}},
        {"3,,5", {3, 5, 0, 0, 0}},  // an empty field is dropped, not read as 0
        {",,3,1", {3, 1, 0, 0, 0}},
        {"3,1", {3, 1, 0, 0, 0}},
        {"1,2,3,4,5,6,7", {1, 2, 3, 4, 5}},
        {"", {0, 0, 0, 0, 0}},
        {"x,4, 6,7y", {0, 4, 6, 7, 0}},  // no number reads 0; a number's tail is ignored
        {"-2,3,", {-2, 3, 0, 0, 0}},
        {"99999999999,2,-99999999999", {0, 2, 0, 0, 0}},  // beyond an int: read 0
        {"2147483647,-2147483648", {2147483647, -2147483648, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadTabNumbers(c.text), c.numbers) << '"' << c.text << '"';
}

TEST_F(HandSetTest, TabFileFillsTheButtonsRecordsAndHoversTheDefault) {
    scene->loadTabInfo("Layouts/row.tab");

    const struct {
        const char* button;
        int own, up, left, down, right;
    } cases[] = {
        {"btna", 3, 1, 2, 5, 4},  // the file's order is own, up, down, left, right
        {"btnb", 3, 5, 0, 0, 0}, {"btnc", 3, 1, 0, 0, 0},
        {"btnd", 1, 2, 4, 3, 5}, {"btne", 0, 0, 0, 0, 0},  // its entry is no dictionary
    };
    for (const auto& c : cases) {
        TabIndex* record = Record(c.button);
        EXPECT_EQ(record->GetIndex(kTabId), c.own) << c.button;
        EXPECT_EQ(record->GetIndex(kTabUp), c.up) << c.button;
        EXPECT_EQ(record->GetIndex(kTabLeft), c.left) << c.button;
        EXPECT_EQ(record->GetIndex(kTabDown), c.down) << c.button;
        EXPECT_EQ(record->GetIndex(kTabRight), c.right) << c.button;
    }
    EXPECT_TRUE(logged("Tab entry btne is no dictionary; skipped"));
    // The sprite has no focus record, so its entry stores nothing anywhere.
    EXPECT_EQ(scene->GetButtonDict()->find("bg")->getUserObject(), nullptr);
    EXPECT_EQ(HandSet::FindObjectWithTab(scene->GetButtonDict(), 8), nullptr);
    EXPECT_EQ(HandSet::FindObjectWithTab(scene->GetButtonDict(), 9), nullptr);

    EXPECT_EQ(Hovered(), "btnc");
    EXPECT_TRUE(Pulses("btnc"));
    EXPECT_FALSE(Record("btna")->IsHovered());
}

TEST_F(HandSetTest, DefaultHoverTakesTheHoverFromEarlierAndIgnoresVisibility) {
    HandSet::SetHoverOn(Button("btna"), nullptr);
    Button("btnc")->setVisible(false);
    scene->loadTabInfo("Layouts/row.tab");
    EXPECT_EQ(Hovered(), "btnc");
    EXPECT_FALSE(Record("btna")->IsHovered());
    EXPECT_FALSE(Pulses("btna"));
    EXPECT_EQ(Button("btna")->getScale(), 1.0f);

    // Without a default, or with an empty one, nothing keeps the hover, not
    // even the button whose name is empty.
    for (const char* file : {"Layouts/nohover.tab", "Layouts/emptyhover.tab"}) {
        HandSet::SetHoverOn(Button("btnb"), nullptr);
        scene->loadTabInfo(file);
        EXPECT_EQ(Hovered(), "-") << file;
    }
    // The tab numbers of a file without a default are stored all the same.
    scene->loadTabInfo("Layouts/nohover.tab");
    EXPECT_EQ(Record("btna")->GetIndex(kTabRight), 2);
}

TEST_F(HandSetTest, UnreadableTabFilesAreLoggedAndChangeNoRecord) {
    const struct {
        const char* file;
        const char* logLine;
    } cases[] = {
        {"Layouts/missing.tab", "Tab Info File Not Found Layouts/missing.tab"},
        {"Layouts/broken.tab", "Tab Info File Not Found Layouts/broken.tab"},
        {"Layouts/notabs.tab", "TabInfo Not Found Layouts/notabs.tab"},
    };
    HandSet::SetHoverOn(Button("btnb"), nullptr);
    for (const auto& c : cases) {
        mLog.clear();
        scene->loadTabInfo(c.file);
        EXPECT_TRUE(logged(c.logLine)) << c.file;
        // The file's default hover is not reached either.
        EXPECT_EQ(Hovered(), "btnb") << c.file;
        EXPECT_EQ(Record("btna")->GetId(), 0) << c.file;
    }
}

TEST_F(HandSetTest, WithoutTheHandsetTheNumbersAreReadButNothingIsHovered) {
    HandSet::mEnabled = false;
    scene->loadTabInfo("Layouts/row.tab");
    EXPECT_EQ(Record("btna")->GetIndex(kTabDown), 5);
    EXPECT_EQ(Hovered(), "-");
    EXPECT_FALSE(Pulses("btnc"));
}

}  // namespace
