#include <gtest/gtest.h>

#include "handset/EKeyType.h"
#include "handset/TabInfoFile.h"
#include "unit/handset/HandSetTest.h"

namespace {

using handsettest::HandSetTest;

constexpr const char* kRow[] = {"btna", "btnb", "btnc", "btnd", "btne"};

enum Shape { kShown, kHidden, kDisabled };

class FocusMovementTest : public HandSetTest {
protected:
    // Tab texts (own, up, down, left, right) and shapes of btna .. btne; the
    // hover on `start`, or on nothing for "". Buttons left out get no numbers.
    void Arrange(const char* const (&tabs)[5], const Shape (&shapes)[5], const char* start) {
        for (int i = 0; i < 5; ++i) {
            const TabNumbers n = ReadTabNumbers(tabs[i] ? tabs[i] : "");
            Record(kRow[i])->SetTabIndex(n[0], n[1], n[2], n[3], n[4]);
            Button(kRow[i])->setVisible(shapes[i] != kHidden);
            Button(kRow[i])->setEnabled(shapes[i] != kDisabled);
        }
        HandSet::SetHoverOn(scene->GetButtonDict(), start);
        mLog.clear();
    }

    // A key through the engine's key path, pressed and released.
    static void Key(int code) {
        engine::KeypadDispatcher::shared().dispatchKey(code, engine::kKeyStatePressed);
        engine::KeypadDispatcher::shared().dispatchKey(code, engine::kKeyStateReleased);
    }

    // A touch at a design point, through the engine's touch path.
    static void Touch(bool down, float x, float y) {
        if (down)
            engine::TouchDispatcher::shared().touchBegan(0, engine::Vec2(x, y));
        else
            engine::TouchDispatcher::shared().touchEnded(0, engine::Vec2(x, y));
    }
};

TEST_F(FocusMovementTest, MovesAlongTheTabOrderPassingOverHiddenAndDisabledButtons) {
    const char* const kNoLog = nullptr;
    const struct {
        const char* what;
        const char* tabs[5];
        Shape shapes[5];
        const char* start;
        TabType direction;
        const char* hovered;
        bool result;
        const char* logLine;
    } cases[] = {
        {"to the neighbour", {"1,0,0,0,2", "2"}, {}, "btna", kTabRight, "btnb", true, kNoLog},
        {"over a hidden button",
         {"1,0,0,0,2", "2,0,0,0,3", "3"},
         {kShown, kHidden},
         "btna",
         kTabRight,
         "btnc",
         true,
         kNoLog},
        {"over a disabled one",
         {"1,0,0,0,2", "2,0,0,0,3", "3"},
         {kShown, kDisabled},
         "btna",
         kTabRight,
         "btnc",
         true,
         kNoLog},
        {"disabled and nothing beyond",
         {"1,0,0,0,2", "2"},
         {kShown, kDisabled},
         "btna",
         kTabRight,
         "btna",
         true,
         kNoLog},
        {"no neighbour that way", {"1,0,0,0,2", "2"}, {}, "btna", kTabLeft, "btna", true, kNoLog},
        {"up slot", {"1,2,3,4,5", "2", "3", "4", "5"}, {}, "btna", kTabUp, "btnb", true, kNoLog},
        {"down slot", {"1,2,3,4,5", "2", "3", "4", "5"}, {}, "btna", kTabDown, "btnc", true, kNoLog},
        {"left slot", {"1,2,3,4,5", "2", "3", "4", "5"}, {}, "btna", kTabLeft, "btnd", true, kNoLog},
        {"right slot", {"1,2,3,4,5", "2", "3", "4", "5"}, {}, "btna", kTabRight, "btne", true, kNoLog},
        {"a shared number goes to the first made",
         {"1,0,0,0,4", "2", "3", "4", "4"},
         {},
         "btna",
         kTabRight,
         "btnd",
         true,
         kNoLog},
        {"from a hidden hovered button", {"1,0,0,0,2", "2"}, {kHidden}, "btna", kTabRight, "btnb", true, kNoLog},
        {"a number nobody carries",
         {"1,0,0,0,9", "2"},
         {},
         "btna",
         kTabRight,
         "btna",
         false,
         "Error unable to find a widget with tab index 9"},
        {"a hidden button's number nobody carries",
         {"1,0,0,0,2", "2,0,0,0,9"},
         {kShown, kHidden},
         "btna",
         kTabRight,
         "btna",
         false,
         "Error unable to find a widget with tab index 9"},
        {"nothing hovered",
         {"1,0,0,0,2", "2"},
         {},
         "",
         kTabRight,
         "-",
         false,
         "Error unable to find a highlighted control widget"},
        // Broken tab files: each walk ends and the hover stays.
        {"a loop of hidden and disabled buttons",
         {"1,0,0,0,2", "2,0,0,0,3", "3,0,0,0,2"},
         {kShown, kHidden, kDisabled},
         "btna",
         kTabRight,
         "btna",
         false,
         "Error tab order loops at tab index 2"},
        {"a button its own neighbour", {"1,0,0,0,1"}, {}, "btna", kTabRight, "btna", true, kNoLog},
        {"back to the start over a hidden one",
         {"1,0,0,0,2", "2,0,0,0,1"},
         {kShown, kHidden},
         "btna",
         kTabRight,
         "btna",
         true,
         kNoLog},
    };
    for (const auto& c : cases) {
        Arrange(c.tabs, c.shapes, c.start);
        EXPECT_EQ(HandSet::SetHighLightOn(scene->GetButtonDict(), c.direction), c.result) << c.what;
        EXPECT_EQ(Hovered(), c.hovered) << c.what;
        for (const char* name : kRow) {
            EXPECT_EQ(Pulses(name), name == std::string(c.hovered)) << c.what << ": " << name;
            if (name != std::string(c.hovered)) {
                EXPECT_EQ(Button(name)->getScale(), 1.0f) << c.what << ": " << name;
            }
        }
        if (c.logLine)
            EXPECT_TRUE(logged(c.logLine)) << c.what;
        else
            EXPECT_TRUE(mLog.empty()) << c.what << ": " << mLog.front();
    }
}

TEST_F(FocusMovementTest, KeysActOnReleaseDirectionsMoveAndYPressesTheHoveredButton) {
    Arrange({"1,0,0,0,2", "2,0,0,1,0"}, {}, "btna");
    engine::KeypadDispatcher::shared().dispatchKey(kTypeRightDpadClicked, engine::kKeyStatePressed);
    EXPECT_EQ(Hovered(), "btna") << "a press alone moves nothing";
    engine::KeypadDispatcher::shared().dispatchKey(kTypeRightDpadClicked, engine::kKeyStateReleased);
    EXPECT_EQ(Hovered(), "btnb");

    engine::KeypadDispatcher::shared().dispatchKey(kTypeYClicked, engine::kKeyStatePressed);
    EXPECT_EQ(scene->taps, "");
    engine::KeypadDispatcher::shared().dispatchKey(kTypeYClicked, engine::kKeyStateReleased);
    EXPECT_EQ(scene->taps, "btnb ");
    Key(kTypeLeftDpadClicked);
    Key(kTypeJoyYClicked);
    EXPECT_EQ(scene->taps, "btnb btna ");

    // Keys without a handset meaning, and unmapped codes, change nothing.
    for (int code : {-1, 0, 11, 17, 19, 23, 99}) Key(code);
    EXPECT_EQ(Hovered(), "btna");
    EXPECT_EQ(scene->taps, "btnb btna ");

    // Up and down reach their slots through the keys too.
    Arrange({"1,2,3", "2", "3"}, {}, "btna");
    Key(kTypeUpDpadClicked);
    EXPECT_EQ(Hovered(), "btnb");
    Arrange({"1,2,3", "2", "3"}, {}, "btna");
    Key(kTypeDownDpadClicked);
    EXPECT_EQ(Hovered(), "btnc");
}

TEST_F(FocusMovementTest, SelectOnAHiddenOrDisabledOrMissingHoverPressesNothing) {
    const struct {
        const char* what;
        Shape shape;
        const char* start;
    } cases[] = {{"hidden", kHidden, "btna"}, {"disabled", kDisabled, "btna"}, {"nothing hovered", kShown, ""}};
    for (const auto& c : cases) {
        Arrange({"1"}, {c.shape}, c.start);
        Key(kTypeYClicked);
        EXPECT_EQ(scene->taps, "") << c.what;
        EXPECT_TRUE(logged("Error unable to find a highlighted control widget")) << c.what;
    }
}

TEST_F(FocusMovementTest, ATouchMovesTheHoverAndThePulse) {
    Arrange({"1,0,0,0,2", "2"}, {}, "btna");
    ASSERT_TRUE(Pulses("btna"));
    Touch(true, 300, 100);
    EXPECT_EQ(Hovered(), "btnb");
    EXPECT_TRUE(Pulses("btnb"));
    EXPECT_FALSE(Pulses("btna"));
    EXPECT_EQ(Button("btna")->getScale(), 1.0f);
    Touch(false, 300, 100);
    EXPECT_EQ(scene->taps, "btnb ");
    // A second touch on the hovered button keeps one pulse on it.
    Touch(true, 300, 100);
    Touch(false, 300, 100);
    EXPECT_EQ(Hovered(), "btnb");
    EXPECT_TRUE(Pulses("btnb"));
}

TEST_F(FocusMovementTest, PulseRunsForeverAndOnlyOnButtonsThatZoom) {
    Arrange({"1,0,0,0,2", "2"}, {}, "");
    HandSet::SetHoverOn(Button("btna"), nullptr);
    // The pulse is known by its tag, 100, outside the handset too.
    EXPECT_NE(Button("btna")->getActionByTag(100), nullptr);
    runFrames(12);  // 0.2 s: the first half of the pulse
    EXPECT_NEAR(Button("btna")->getScale(), 1.1f, 1e-4);
    runFrames(12);
    EXPECT_NEAR(Button("btna")->getScale(), 0.9f, 1e-4);
    runFrames(12);
    EXPECT_NEAR(Button("btna")->getScale(), 1.1f, 1e-4) << "the pulse repeats";

    Button("btnb")->setZoomOnTouchDown(false);
    Key(kTypeRightDpadClicked);
    EXPECT_EQ(Hovered(), "btnb");
    EXPECT_FALSE(Pulses("btnb"));
    EXPECT_EQ(Button("btna")->getScale(), 1.0f);
}

TEST_F(FocusMovementTest, WithoutTheHandsetKeysAndTouchesLeaveTheHoverAlone) {
    Arrange({"1,0,0,0,2", "2"}, {}, "btna");
    HandSet::mEnabled = false;
    mLog.clear();
    Key(kTypeRightDpadClicked);
    Key(kTypeYClicked);
    Touch(true, 300, 100);
    Touch(false, 300, 100);
    EXPECT_EQ(Hovered(), "btna");
    EXPECT_TRUE(Pulses("btna"));
    EXPECT_FALSE(Pulses("btnb"));
    EXPECT_EQ(scene->taps, "btnb ") << "the touch itself still taps";
    EXPECT_FALSE(HandSet::SetHighLightOn(scene->GetButtonDict(), kTabRight));
    EXPECT_EQ(HandSet::FindHoverObject(scene->GetButtonDict()), nullptr);
    EXPECT_EQ(HandSet::FindObjectWithTab(scene->GetButtonDict(), 2), nullptr);
    EXPECT_TRUE(mLog.empty()) << "nothing is reported either";
    HandSet::mEnabled = true;
    EXPECT_EQ(HandSet::FindHoverObject(scene->GetButtonDict()), Button("btna"));
    EXPECT_EQ(HandSet::FindObjectWithTab(scene->GetButtonDict(), 2), Button("btnb"));
}

}  // namespace
