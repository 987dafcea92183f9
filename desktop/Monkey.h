#pragma once

#include <cstdint>
#include <vector>

#include "desktop/InputScript.h"
#include "engine/core/Types.h"

namespace desktop {

// The random player: a passenger at a seat, drawn from one seed so that a
// run is repeatable. Taps and drags anywhere on the screen, a quarter of them
// aimed at a button on show, and, most of the time that the game offers a
// move worth playing, a tap there: passengers play to win; on handset installations the handset's keys
// too; now and then the window's focus goes and comes back, the renderer is
// paused and resumed, or the program is minimised and restored. It plays
// at a person's pace, with the odd burst of several taps in one frame.
class Monkey {
public:
    Monkey(uint64_t seed, bool handset, engine::Size view);

    // The input due before `frame`, in order. targets: the centres of the
    // buttons on show, in view pixels (it may be empty); hint: where a
    // player who knows the game would tap, or null.
    void stepsFor(unsigned frame, const std::vector<engine::Vec2>& targets, const engine::Vec2* hint,
                  std::vector<ScriptStep>& out);

private:
    uint64_t next();
    // A whole number from 0 to count - 1.
    unsigned below(unsigned count);
    unsigned between(unsigned low, unsigned high) { return low + below(high - low + 1); }
    engine::Vec2 point(const std::vector<engine::Vec2>& targets);
    void later(unsigned frame, ScriptStep step);
    void startSomething(unsigned frame, const std::vector<engine::Vec2>& targets, const engine::Vec2* hint);
    void tap(unsigned frame, engine::Vec2 at, unsigned held);
    void drag(unsigned frame, engine::Vec2 from);
    void burst(unsigned frame, engine::Vec2 at);
    void key(unsigned frame);
    void away(unsigned frame);

    uint64_t mState;
    bool mHandset;
    engine::Size mView;
    unsigned mNextAction = 0;
    std::vector<ScriptStep> mPending;  // ordered by frame
};

}  // namespace desktop
