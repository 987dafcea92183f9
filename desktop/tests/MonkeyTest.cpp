#include <gtest/gtest.h>

#include <vector>

#include "desktop/Monkey.h"

namespace desktop {
namespace {

using Kind = ScriptStep::Kind;

// Every step the player makes over `frames` frames, with one button to aim
// at and, from frame `hintFrom`, a move worth playing.
std::vector<ScriptStep> play(uint64_t seed, bool handset, unsigned frames, unsigned hintFrom = ~0u) {
    Monkey monkey(seed, handset, engine::Size(1280, 720));
    const std::vector<engine::Vec2> targets = {engine::Vec2(100, 100)};
    const engine::Vec2 hint(640, 360);
    std::vector<ScriptStep> steps;
    for (unsigned frame = 0; frame < frames; ++frame)
        monkey.stepsFor(frame, targets, frame >= hintFrom ? &hint : nullptr, steps);
    return steps;
}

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

TEST(Monkey, TapsMostlyWhereTheGameOffersAMove) {
    const auto steps = play(9, false, 60000, 0);
    size_t onHint = 0;
    size_t downs = 0;
    for (const ScriptStep& step : steps) {
        if (step.kind != Kind::Down) continue;
        ++downs;
        onHint += step.x == 640 && step.y == 360;
    }
    EXPECT_GT(onHint * 3, downs) << onHint << " of " << downs;
    EXPECT_LT(onHint, downs) << "still taps elsewhere";
}

}  // namespace
}  // namespace desktop
