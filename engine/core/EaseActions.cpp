#include "engine/core/EaseActions.h"

namespace engine {

namespace {
constexpr float kBackOvershoot = 1.70158f;
}

bool EaseAction::init(ActionInterval* inner) {
    if (!inner) return false;
    mInner = inner;
    return initWithDuration(inner->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mInner->startWithTarget(target);
}

void EaseAction::stop() {
    mInner->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t) { mInner->update(ease(t)); }

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return createAutoreleased<EaseBackIn>(inner); }

float EaseBackIn::ease(float t) const {
    if (t <= 0 || t >= 1) return t;
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return createAutoreleased<EaseBackOut>(inner); }

float EaseBackOut::ease(float t) const {
    if (t <= 0 || t >= 1) return t;
    float u = t - 1;
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}

}  // namespace engine
