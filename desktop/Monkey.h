#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "desktop/InputScript.h"
#include "desktop/MonkeyWatch.h"
#include "engine/core/Types.h"

namespace desktop {

// What the screen offers the random player at a frame.
struct MonkeyView {
    PlayMoment moment = PlayMoment::Elsewhere;
    // The centres of the buttons on show, in view pixels (it may be empty).
    std::vector<engine::Vec2> targets;
    // Where a player who knows the game would tap (see MonkeyWatch::hint);
    // asked only when the player means to; may be empty.
    std::function<bool(bool strong, engine::Vec2& at)> hint;
};

// The random player: a passenger at a seat, drawn from one seed so that a
// run is repeatable. Taps and drags anywhere on the screen, a quarter of them
// aimed at a button on show; on the board, mostly the move worth playing,
// as a casual player sees it or, for some stretches of play, as the level
// lab's strong player does: passengers play to win. Some tap on while the
// board is still moving, and some mash a pop-up's buttons, several taps in
// one frame. On handset installations the handset's keys too; now and then
// the window's focus goes and comes back, the renderer is paused and
// resumed, or the program is minimised and restored. It plays at a
// person's pace, with the odd burst of several taps in one frame.
class Monkey {
public:
    Monkey(uint64_t seed, bool handset, engine::Size view);

    // The input due before `frame`, in order.
    void stepsFor(unsigned frame, const MonkeyView& view, std::vector<ScriptStep>& out);

private:
    uint64_t next();
    // A whole number from 0 to count - 1.
    unsigned below(unsigned count);
    unsigned between(unsigned low, unsigned high) { return low + below(high - low + 1); }
    // A point on the screen, aimed at one of the targets one time in `aimedOneIn`.
    engine::Vec2 point(const std::vector<engine::Vec2>& targets, unsigned aimedOneIn = 4);
    bool hinted(const MonkeyView& view, engine::Vec2& at);
    void later(unsigned frame, ScriptStep step);
    void enter(unsigned frame, PlayMoment moment);
    void startSomething(unsigned frame, const MonkeyView& view);
    void mash(unsigned frame, const MonkeyView& view);
    void tap(unsigned frame, engine::Vec2 at, unsigned held);
    void drag(unsigned frame, engine::Vec2 from);
    void burst(unsigned frame, engine::Vec2 at, bool sameFrame);
    void key(unsigned frame);
    void away(unsigned frame);

    uint64_t mState;
    bool mHandset;
    engine::Size mView;
    unsigned mNextAction = 0;
    PlayMoment mMoment = PlayMoment::Elsewhere;
    bool mStrong = false;     // plays the strong move in this stretch of play
    bool mImpatient = false;  // taps on while the board moves after this move
    unsigned mNextMash = 0;
    unsigned mPopUpBurst = 0;          // when to mash the pop-up's buttons; 0: not
    std::vector<ScriptStep> mPending;  // ordered by frame
};

}  // namespace desktop
