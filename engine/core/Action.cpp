#include "engine/core/Action.h"

#include <algorithm>

namespace engine {

namespace {
// See the scheduler: keeps an action of N frames ending on the Nth frame.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

void Action::startWithTarget(Node* target) {
    mTarget = target;
    mDone = false;
}

void Action::stop() { mTarget = nullptr; }

void Action::step(float dt) {
    if (mDone) return;
    if (advance(dt) >= 0) mDone = true;
}

bool ActionInterval::initWithDuration(float duration) {
    mDuration = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mElapsed = 0;
}

double ActionInterval::advance(double dt) {
    mElapsed += dt;
    bool finished = mElapsed + kTimeEpsilon >= mDuration;
    update(finished || mDuration <= 0 ? 1.0f : static_cast<float>(mElapsed / mDuration));
    if (!finished) return -1;
    return std::max(0.0, mElapsed - mDuration);
}

void ActionInstant::startWithTarget(Node* target) { Action::startWithTarget(target); }

double ActionInstant::advance(double dt) {
    execute();
    return dt;
}

}  // namespace engine
