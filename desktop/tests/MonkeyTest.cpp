#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "desktop/Monkey.h"

namespace desktop {
namespace {

using Kind = ScriptStep::Kind;

const engine::Vec2 kCasualMove(640, 360);
const engine::Vec2 kStrongMove(700, 360);

// What the screen is at a frame.
using Script = std::function<PlayMoment(unsigned frame)>;

// Every step the player makes over `frames` frames, with one button to aim
// at and, on the board, a casual and a strong move worth playing.
std::vector<ScriptStep> play(uint64_t seed, bool handset, unsigned frames, const Script& moment) {
    Monkey monkey(seed, handset, engine::Size(1280, 720));
    MonkeyView view;
    view.targets = {engine::Vec2(100, 100)};
    view.hint = [](bool strong, engine::Vec2& at) {
        at = strong ? kStrongMove : kCasualMove;
        return true;
    };
    std::vector<ScriptStep> steps;
    for (unsigned frame = 0; frame < frames; ++frame) {
        view.moment = moment(frame);
        monkey.stepsFor(frame, view, steps);
    }
    return steps;
}

std::vector<ScriptStep> play(uint64_t seed, bool handset, unsigned frames, PlayMoment moment = PlayMoment::Elsewhere) {
    return play(seed, handset, frames, [moment](unsigned) { return moment; });
}

bool at(const ScriptStep& step, engine::Vec2 point) { return step.x == point.x && step.y == point.y; }

bool same(const std::vector<ScriptStep>& a, const std::vector<ScriptStep>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].frame != b[i].frame || a[i].x != b[i].x || a[i].y != b[i].y ||
            a[i].code != b[i].code)
            return false;
    return true;
}

size_t count(const std::vector<ScriptStep>& steps, Kind kind) {
    size_t n = 0;
    for (const ScriptStep& step : steps) n += step.kind == kind;
    return n;
}

TEST(Monkey, ASeedReplaysTheSameRunAndNeighbouringSeedsDiffer) {
    const auto first = play(1, true, 20000);
    EXPECT_TRUE(same(first, play(1, true, 20000)));
    EXPECT_FALSE(same(first, play(2, true, 20000)));
    EXPECT_FALSE(same(play(2, false, 20000), play(3, false, 20000)));
}

TEST(Monkey, PlaysAsAPassengerOfItsInstallation) {
    for (bool handset : {false, true}) {
        SCOPED_TRACE(handset ? "handset" : "touch");
        const auto steps = play(5, handset, 60000);
        for (size_t i = 1; i < steps.size(); ++i) ASSERT_LE(steps[i - 1].frame, steps[i].frame) << "in frame order";
        for (const ScriptStep& step : steps) {
            EXPECT_GE(step.x, 0);
            EXPECT_LT(step.x, 1280 + 8);  // an aimed finger lands a few pixels off
            EXPECT_GE(step.y, 0);
        }
        // Every press is let go, every key released; keys only with a handset.
        EXPECT_EQ(count(steps, Kind::Down), count(steps, Kind::Up));
        EXPECT_EQ(count(steps, Kind::Press), count(steps, Kind::Release));
        EXPECT_EQ(count(steps, Kind::Press) > 0, handset);
        EXPECT_GT(count(steps, Kind::Move), 0u) << "drags";
        EXPECT_EQ(count(steps, Kind::Minimise), count(steps, Kind::Restore));
        EXPECT_GT(count(steps, Kind::Minimise), 0u);
        EXPECT_EQ(count(steps, Kind::Focus) % 2, 0u);
    }
    // A minute of taps holds some frames with several taps at once.
    const auto steps = play(5, false, 60000);
    bool burst = false;
    for (size_t i = 3; i < steps.size() && !burst; ++i)
        burst = steps[i].kind == Kind::Up && steps[i - 2].kind == Kind::Up && steps[i].frame == steps[i - 3].frame;
    EXPECT_TRUE(burst);
}

TEST(Monkey, TapsMostlyWhereTheGameOffersAMoveStrongOrCasualByStretches) {
    // The board waits for a move, with a minute elsewhere every other minute.
    const auto steps = play(9, false, 20 * 3600, [](unsigned frame) {
        return (frame / 3600) % 2 == 0 ? PlayMoment::Turn : PlayMoment::Elsewhere;
    });
    size_t onCasual = 0, onStrong = 0, downs = 0, stretchesMixed = 0, stretchesStrong = 0;
    for (unsigned stretch = 0; stretch < 20; stretch += 2) {
        size_t casual = 0, strong = 0;
        for (const ScriptStep& step : steps) {
            if (step.kind != Kind::Down || step.frame / 3600 != stretch) continue;
            ++downs;
            casual += at(step, kCasualMove);
            strong += at(step, kStrongMove);
        }
        onCasual += casual;
        onStrong += strong;
        stretchesMixed += casual > 0 && strong > 0;
        stretchesStrong += strong > 0;
    }
    EXPECT_GT((onCasual + onStrong) * 3, downs * 2) << onCasual + onStrong << " of " << downs;
    EXPECT_LT(onCasual + onStrong, downs) << "still taps elsewhere";
    EXPECT_EQ(stretchesMixed, 0u) << "one way of playing a stretch";
    EXPECT_GT(stretchesStrong, 0u);
    EXPECT_LT(stretchesStrong, 10u);
}

// Taps that come in the frame a board takes its first move after a move,
// and several taps in one frame on a pop-up's button.
TEST(Monkey, TapsOnWhileTheBoardMovesAndMashesPopUps) {
    for (bool handset : {false, true}) {
        SCOPED_TRACE(handset ? "handset" : "touch");
        // Forty frames of play, twenty of the board moving, over and over.
        const auto board = play(3, handset, 60000,
                                [](unsigned frame) { return frame % 60 < 40 ? PlayMoment::Turn : PlayMoment::Busy; });
        size_t firstFrameTaps = 0;
        for (const ScriptStep& step : board) {
            const bool press = step.kind == Kind::Down || (step.kind == Kind::Release && step.code == 66);
            firstFrameTaps += press && step.frame % 60 == 0;
        }
        EXPECT_GT(firstFrameTaps, 20u);

        const auto popUp = play(3, handset, 60000, [](unsigned frame) {
            return frame % 600 < 300 ? PlayMoment::PopUp : PlayMoment::Elsewhere;
        });
        size_t mashed = 0;
        for (size_t i = 1; i < popUp.size(); ++i)
            mashed += popUp[i].kind == Kind::Down && popUp[i - 1].kind == Kind::Up &&
                      popUp[i].frame == popUp[i - 1].frame && at(popUp[i], engine::Vec2(100, 100)) &&
                      popUp[i].frame % 600 < 300;
        EXPECT_GT(mashed, 20u);
    }
}

}  // namespace
}  // namespace desktop
