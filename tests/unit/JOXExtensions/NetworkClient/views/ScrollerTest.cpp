#include <gtest/gtest.h>

#include <climits>

#include "JOXExtensions/NetworkClient/views/CScroller.h"
#include "JOXExtensions/NetworkClient/views/CView.h"
#include "JOXExtensions/NetworkClient/views/CViewUtil.h"
#include "engine/ui/ControlButton.h"
#include "unit/engine/EngineTest.h"

namespace {

TEST(ScrollerTest, ScrollsWithinTheListByItsStep) {
    CScroller scroller;
    scroller.Reset(10, 4, 1, 1);
    EXPECT_EQ(scroller.GetScrollIndex(), 0);
    EXPECT_FALSE(scroller.ScrollUp());
    EXPECT_TRUE(scroller.ScrollDown());
    EXPECT_EQ(scroller.GetScrollIndex(), 1);
    EXPECT_EQ(scroller.GetSelectedIndex(), 2);  // the first slot's item is never left selected above it
    EXPECT_TRUE(scroller.ScrollUp());
    EXPECT_EQ(scroller.GetScrollIndex(), 0);

    // A step of 0 keeps the one set before; the last page is as far as it goes.
    scroller.Reset(10, 4, 1, 3);
    scroller.Reset(10, 4, 1, 0);
    EXPECT_TRUE(scroller.ScrollDown());
    EXPECT_EQ(scroller.GetScrollIndex(), 3);
    EXPECT_TRUE(scroller.ScrollDown());
    EXPECT_EQ(scroller.GetScrollIndex(), 6);
    EXPECT_FALSE(scroller.ScrollDown());
    EXPECT_EQ(scroller.GetScrollIndex(), 6);
}

TEST(ScrollerTest, BottomAndShrinkingLists) {
    struct Case {
        short size, display;
        short scroll, selected;
    } cases[] = {{3, 4, 0, 4}, {10, 4, 6, 10}, {4, 4, 0, 4}, {0, 4, 0, 4}};
    for (const Case& c : cases) {
        CScroller scroller;
        scroller.Reset(c.size, c.display, 1, 1);
        scroller.ScrollBottom();
        EXPECT_EQ(scroller.GetScrollIndex(), c.scroll) << c.size << "/" << c.display;
        EXPECT_EQ(scroller.GetSelectedIndex(), c.selected) << c.size << "/" << c.display;
    }
    // A list that shrinks under the slots shows its last page, never empty slots.
    CScroller scroller;
    scroller.Reset(10, 4, 1, 1);
    scroller.ScrollBottom();
    scroller.ResetSize(7);
    EXPECT_EQ(scroller.GetScrollIndex(), 3);
    EXPECT_EQ(scroller.GetSelectedIndex(), 7);
    scroller.ResetSize(2);
    EXPECT_EQ(scroller.GetScrollIndex(), 0);
}

class ScrollButtonTest : public engine::testing::EngineTest {};

TEST_F(ScrollButtonTest, ButtonsFollowWhatLiesBeyondTheSlots) {
    engine::ControlButton* next = engine::ControlButton::create();
    engine::ControlButton* previous = engine::ControlButton::create();
    CScroller scroller;
    scroller.Reset(10, 4, 1, 1);
    CView::EnableDisableScrollButton(next, previous, &scroller);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(previous->isEnabled());
    scroller.ScrollBottom();
    CView::EnableDisableScrollButton(next, previous, &scroller);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    // Without all three nothing changes.
    CView::EnableDisableScrollButton(next, nullptr, &scroller);
    CView::EnableDisableScrollButton(next, previous, nullptr);
    EXPECT_TRUE(previous->isEnabled());
}

TEST(ViewUtilTest, DigitsOfTheAbsoluteValue) {
    struct Case {
        int value, digits;
    } cases[] = {{-120, 3}, {0, 0}, {7, 1}, {10, 2}, {INT_MAX, 10}, {INT_MIN, 10}};
    for (const Case& c : cases) EXPECT_EQ(CViewUtil::GetNumOfDigits(c.value), c.digits) << c.value;
}

// Each character ten points wide, the ellipsis too: what fits in the width.
TEST(ViewUtilTest, TextFittedWithAnEllipsisCutOnACharacter) {
    const auto width = [](const std::string& text) {
        float characters = 0;
        for (unsigned char byte : text) characters += (byte & 0xC0) != 0x80;
        return characters * 10;
    };
    struct Case {
        const char* text;
        float room;
        const char* shown;
    } cases[] = {
        {"Ann", 30, "Ann"},
        {"Annabel", 50, "Anna\xE2\x80\xA6"},
        {"\xC3\x88ve-Marie", 40, "\xC3\x88ve\xE2\x80\xA6"},  // the accented letter kept whole
        {"Bob", 5, "\xE2\x80\xA6"},
        {"", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CViewUtil::FitWithEllipsis(c.text, c.room, width), c.shown) << c.text;
}

}  // namespace
