#include "desktop/Monkey.h"

#include <algorithm>

#include "engine/core/KeypadDispatcher.h"

namespace desktop {

namespace {
using Kind = ScriptStep::Kind;

// Android key codes of the handset: the direction pad, Enter, back, menu.
constexpr int kEnterKey = 66;
constexpr int kHandsetKeys[] = {
    19, 20, 21, 22, 19, 20, 21, 22, kEnterKey, kEnterKey, kEnterKey, engine::kKeyCodeBack, engine::kKeyCodeMenu};

uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

ScriptStep stepOf(Kind kind, float x = 0, float y = 0, int code = 0) {
    ScriptStep step;
    step.kind = kind;
    step.x = x;
    step.y = y;
    step.code = code;
    return step;
}
}  // namespace

Monkey::Monkey(uint64_t seed, bool handset, engine::Size view)
    // Mixed, so that neighbouring seeds start far apart in the sequence.
    : mState(mix(seed + 1)), mHandset(handset), mView(view) {}

// splitmix64: small, fast and the same on every platform and library.
uint64_t Monkey::next() { return mix(mState += 0x9E3779B97F4A7C15ull); }

unsigned Monkey::below(unsigned count) { return count == 0 ? 0 : static_cast<unsigned>(next() % count); }

engine::Vec2 Monkey::point(const std::vector<engine::Vec2>& targets, unsigned aimedOneIn) {
    if (!targets.empty() && below(aimedOneIn) == 0) {
        // A finger lands near the middle of what it aims at, rarely on it.
        const engine::Vec2& target = targets[below(static_cast<unsigned>(targets.size()))];
        return engine::Vec2(target.x + static_cast<float>(between(0, 16)) - 8,
                            target.y + static_cast<float>(between(0, 16)) - 8);
    }
    return engine::Vec2(static_cast<float>(below(static_cast<unsigned>(mView.width))),
                        static_cast<float>(below(static_cast<unsigned>(mView.height))));
}

void Monkey::later(unsigned frame, ScriptStep step) {
    step.frame = frame;
    auto at = std::upper_bound(mPending.begin(), mPending.end(), frame,
                               [](unsigned f, const ScriptStep& s) { return f < s.frame; });
    mPending.insert(at, step);
}

void Monkey::tap(unsigned frame, engine::Vec2 at, unsigned held) {
    later(frame, stepOf(Kind::Down, at.x, at.y));
    later(frame + held, stepOf(Kind::Up, at.x, at.y));
}

void Monkey::drag(unsigned frame, engine::Vec2 from) {
    const unsigned moves = between(3, 30);
    const float dx = static_cast<float>(between(0, 600)) - 300;
    const float dy = static_cast<float>(between(0, 600)) - 300;
    later(frame, stepOf(Kind::Down, from.x, from.y));
    engine::Vec2 at = from;
    for (unsigned i = 1; i <= moves; ++i) {
        at = engine::Vec2(std::clamp(from.x + dx * i / moves, 0.0f, mView.width - 1),
                          std::clamp(from.y + dy * i / moves, 0.0f, mView.height - 1));
        later(frame + i, stepOf(Kind::Move, at.x, at.y));
    }
    later(frame + moves + 1, stepOf(Kind::Up, at.x, at.y));
}

// Several taps that arrive within one frame, or mashed over a few frames.
void Monkey::burst(unsigned frame, engine::Vec2 at, bool sameFrame) {
    const unsigned taps = between(2, 5);
    for (unsigned i = 0; i < taps; ++i) {
        const unsigned when = sameFrame ? frame : frame + 2 * i;
        later(when, stepOf(Kind::Down, at.x, at.y));
        later(when, stepOf(Kind::Up, at.x, at.y));
    }
}

void Monkey::key(unsigned frame) {
    const int code = kHandsetKeys[below(sizeof kHandsetKeys / sizeof kHandsetKeys[0])];
    const unsigned presses = below(8) == 0 ? between(2, 4) : 1;
    for (unsigned i = 0; i < presses; ++i) {
        // Mashed presses can fall into a single frame too.
        const unsigned when = frame + i * below(3);
        later(when, stepOf(Kind::Press, 0, 0, code));
        later(when + below(6), stepOf(Kind::Release, 0, 0, code));
    }
}

// Focus lost and found, a short pause of the renderer, or the program
// minimised for a while; no input meanwhile.
void Monkey::away(unsigned frame) {
    const unsigned kind = below(3);
    unsigned back = frame;
    if (kind == 0) {
        back = frame + between(1, 300);
        later(frame, stepOf(Kind::Focus, 0, 0, 0));
        later(back, stepOf(Kind::Focus, 0, 0, 1));
    } else if (kind == 1) {
        back = frame + between(1, 120);
        later(frame, stepOf(Kind::Minimise));
        later(back, stepOf(Kind::Restore));
    } else {
        back = frame + between(60, 1800);
        later(frame, stepOf(Kind::Focus, 0, 0, 0));
        later(frame, stepOf(Kind::Minimise));
        later(back, stepOf(Kind::Restore));
        later(back, stepOf(Kind::Focus, 0, 0, 1));
    }
    mNextAction = std::max(mNextAction, back + 1);
}

bool Monkey::hinted(const MonkeyView& view, engine::Vec2& at) { return view.hint && view.hint(mStrong, at); }

// How a passenger takes what the screen has just become.
void Monkey::enter(unsigned frame, PlayMoment moment) {
    // Back at the board from elsewhere: this stretch is played well or
    // casually. After a move, one passenger in three taps on until the
    // board has settled.
    if (moment == PlayMoment::Turn && mMoment != PlayMoment::Busy) mStrong = below(2) == 0;
    mImpatient = moment == PlayMoment::Busy && mMoment == PlayMoment::Turn && below(3) == 0;
    mNextMash = frame;
    // Every other pop-up gets its buttons mashed once they have slid in.
    mPopUpBurst = moment == PlayMoment::PopUp && below(2) == 0 ? frame + between(50, 150) : 0;
}

void Monkey::mash(unsigned frame, const MonkeyView& view) {
    mNextMash = frame + between(1, 3);
    engine::Vec2 at;
    // With a handset, Enter on the colour button still focused.
    if (mHandset && below(2) == 0) {
        later(frame, stepOf(Kind::Press, 0, 0, kEnterKey));
        later(frame, stepOf(Kind::Release, 0, 0, kEnterKey));
    } else if (hinted(view, at)) {
        tap(frame, at, 1);
    }
}

void Monkey::startSomething(unsigned frame, const MonkeyView& view) {
    // A person's pace: mostly a second or less between actions, now and then
    // a long look at the screen, seldom while playing.
    const bool playing = view.moment == PlayMoment::Turn;
    mNextAction = frame + (below(playing ? 30 : 10) == 0 ? between(180, 1200) : between(10, 90));
    unsigned roll = below(100);
    // Half the handset's passengers' actions are its keys, a quarter on the board.
    const unsigned keys = playing ? 25 : 50;
    if (mHandset) {
        if (roll < keys) return key(frame);
        roll = (roll - keys) * 100 / (100 - keys);
    }
    engine::Vec2 at;
    // On the board a passenger mostly plays, and seldom looks away.
    if (playing && roll < 90 && hinted(view, at)) return tap(frame, at, between(1, 12));
    if (playing && roll >= 99) return away(frame);
    // On a pop-up the taps go for its buttons, on a menu half of them.
    const unsigned aimedOneIn = view.moment == PlayMoment::PopUp ? 1 : view.moment == PlayMoment::Elsewhere ? 2 : 4;
    if (roll < 65) return tap(frame, point(view.targets, aimedOneIn), between(1, 12));
    if (roll < 80) return drag(frame, point(view.targets));
    if (roll < 93) return burst(frame, point(view.targets), below(2) == 0);
    away(frame);
}

void Monkey::stepsFor(unsigned frame, const MonkeyView& view, std::vector<ScriptStep>& out) {
    if (view.moment != mMoment) {
        // The impatient finger lands in the first frame the board takes a move.
        const bool tapOn = mImpatient && mMoment == PlayMoment::Busy && view.moment == PlayMoment::Turn;
        enter(frame, view.moment);
        mMoment = view.moment;
        if (tapOn) mash(frame, view);
    }
    if (mPopUpBurst != 0 && frame >= mPopUpBurst && !view.targets.empty()) {
        mPopUpBurst = 0;
        burst(frame, view.targets[below(static_cast<unsigned>(view.targets.size()))], true);
    } else if (mImpatient && frame >= mNextMash) {
        mash(frame, view);
    } else if (frame >= mNextAction && view.moment != PlayMoment::Busy) {
        // The others wait for the board to settle.
        startSomething(frame, view);
    }
    size_t due = 0;
    while (due < mPending.size() && mPending[due].frame <= frame) ++due;
    out.insert(out.end(), mPending.begin(), mPending.begin() + static_cast<long>(due));
    mPending.erase(mPending.begin(), mPending.begin() + static_cast<long>(due));
}

}  // namespace desktop
