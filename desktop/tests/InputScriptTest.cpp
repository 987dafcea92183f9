#include <gtest/gtest.h>

#include "desktop/InputScript.h"

namespace desktop {
namespace {

using Kind = ScriptStep::Kind;

TEST(InputScript, TimesEachCommandFromTheWaitsAndTapsBeforeIt) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        parseScript("# open the menu\n"
                    "\n"
                    "tap 640 360\n"
                    "wait 10   # let it settle\n"
                    "down 10.5 20\n"
                    "move 30 40\n"
                    "up 30 40\r\n"
                    "key 23\n"
                    "press 20\n"
                    "wait 2\n"
                    "release 20\n"
                    "focus 0\n"
                    "minimise\n"
                    "restore\n"
                    "wheel 500 300 -2\n"
                    "losecontext\n"
                    "hint\n"
                    "screenshot shots/after tap.png\n",
                    script, error))
        << error;

    const struct {
        Kind kind;
        unsigned frame;
        float x, y;
        int code;
        int line;
    } expected[] = {
        {Kind::Down, 0, 640, 360, 0, 3},     {Kind::Up, 1, 640, 360, 0, 3},        {Kind::Down, 11, 10.5f, 20, 0, 5},
        {Kind::Move, 11, 30, 40, 0, 6},      {Kind::Up, 11, 30, 40, 0, 7},         {Kind::Press, 11, 0, 0, 23, 8},
        {Kind::Release, 12, 0, 0, 23, 8},    {Kind::Press, 12, 0, 0, 20, 9},       {Kind::Release, 14, 0, 0, 20, 11},
        {Kind::Focus, 14, 0, 0, 0, 12},      {Kind::Minimise, 14, 0, 0, 0, 13},    {Kind::Restore, 14, 0, 0, 0, 14},
        {Kind::Wheel, 14, 500, 300, -2, 15}, {Kind::LoseContext, 14, 0, 0, 0, 16}, {Kind::Hint, 14, 0, 0, 1, 17},
        {Kind::Hint, 15, 0, 0, 0, 17},       {Kind::Screenshot, 15, 0, 0, 0, 18},
    };
    ASSERT_EQ(script.steps.size(), std::size(expected));
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const ScriptStep& step = script.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(step.kind, expected[i].kind);
        EXPECT_EQ(step.frame, expected[i].frame);
        EXPECT_FLOAT_EQ(step.x, expected[i].x);
        EXPECT_FLOAT_EQ(step.y, expected[i].y);
        EXPECT_EQ(step.code, expected[i].code);
        EXPECT_EQ(step.line, expected[i].line);
    }
    EXPECT_EQ(script.steps.back().path, "shots/after tap.png");
    EXPECT_EQ(script.length, 16u) << "the last step's frame must be run";
}

TEST(InputScript, EmptyOrCommentOnlyScriptsRunNothing) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(parseScript("", script, error));
    EXPECT_EQ(script.length, 0u);
    ASSERT_TRUE(parseScript("# nothing\n   \n\t# still nothing\n", script, error));
    EXPECT_TRUE(script.steps.empty());
    ASSERT_TRUE(parseScript("wait 30\n", script, error));
    EXPECT_EQ(script.length, 31u);
}

TEST(InputScript, RejectsTheFirstBadLineByNumberAndKeepsNothing) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"jump 1 2", "line 1: unknown command \"jump\""},
        {"tap 1", "line 1: tap wants X Y"},
        {"tap 1 2 3", "line 1: tap wants X Y"},
        {"# fine\ndown x 2", "line 2: X and Y must be numbers"},
        {"move 1 2px", "X and Y must be numbers"},
        {"up 1 nan", "X and Y must be numbers"},
        {"key", "line 1: key wants a key code"},
        {"key -4", "whole number from 0 to 999"},
        {"press 4.5", "whole number from 0 to 999"},
        {"release 1000", "whole number from 0 to 999"},
        {"wait", "wait wants a number of frames"},
        {"wait -1", "wait wants a number of frames"},
        {"wait ten", "wait wants a number of frames"},
        {"tap 1 2\nwait 3\n\nwait 1 2", "line 4: wait wants"},
        {"screenshot", "screenshot wants a file name"},
        {"screenshot   # later", "screenshot wants a file name"},
        {"focus yes", "focus wants 1 (gained) or 0 (lost)"},
        {"minimise now", "minimise takes no arguments"},
        {"losecontext 1", "losecontext takes no arguments"},
        {"hint 1 2", "hint takes no arguments"},
        {"Tap 1 2", "unknown command \"Tap\""},
        {"wheel 1 2", "wheel wants X Y NOTCHES"},
        {"wheel 1 2 0.5", "whole number from -1000 to 1000"},
        {"wheel 1 2 1001", "whole number from -1000 to 1000"},
    };
    for (const auto& c : cases) {
        InputScript script;
        script.length = 99;
        std::string error;
        EXPECT_FALSE(parseScript(c.text, script, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(script.length, 99u) << "a failed parse leaves the script alone";
    }
}

}  // namespace
}  // namespace desktop
