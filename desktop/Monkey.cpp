#include "desktop/Monkey.h"

#include <algorithm>

#include "engine/core/KeypadDispatcher.h"

namespace desktop {

namespace {
using Kind = ScriptStep::Kind;

// Android key codes of the handset: the direction pad, Enter, back, menu.
constexpr int kHandsetKeys[] = {19, 20, 21, 22, 19, 20, 21, 22, 66, 66, 66, engine::kKeyCodeBack,
                                engine::kKeyCodeMenu};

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

engine::Vec2 Monkey::point(const std::vector<engine::Vec2>& targets) {
    if (!targets.empty() && below(4) == 0) {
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
void Monkey::burst(unsigned frame, engine::Vec2 at) {
    const unsigned taps = between(2, 5);
    const bool sameFrame = below(2) == 0;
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

void Monkey::startSomething(unsigned frame, const std::vector<engine::Vec2>& targets, const engine::Vec2* hint) {
    // A person's pace: mostly a second or less between actions, now and then
    // a long look at the screen.
    mNextAction = frame + (below(10) == 0 ? between(180, 1200) : between(10, 90));
    unsigned roll = below(100);
    if (mHandset) {
        if (roll < 50) return key(frame);
        roll -= 50;
        roll *= 2;
    }
    if (roll < 65) return tap(frame, hint && below(4) != 0 ? *hint : point(targets), between(1, 12));
    if (roll < 80) return drag(frame, point(targets));
    if (roll < 93) return burst(frame, point(targets));
    away(frame);
}

void Monkey::stepsFor(unsigned frame, const std::vector<engine::Vec2>& targets, const engine::Vec2* hint,
                      std::vector<ScriptStep>& out) {
    if (frame >= mNextAction) startSomething(frame, targets, hint);
    size_t due = 0;
    while (due < mPending.size() && mPending[due].frame <= frame) ++due;
    out.insert(out.end(), mPending.begin(), mPending.begin() + static_cast<long>(due));
    mPending.erase(mPending.begin(), mPending.begin() + static_cast<long>(due));
}

}  // namespace desktop
