#include "engine/core/CompositeActions.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    mDuration = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        mActions.emplace_back(action);
        mDuration += action->getDuration();
    }
    return true;
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mIndex = 0;
    mCurrentStarted = false;
}

void Sequence::stop() {
    if (mCurrentStarted && mIndex < mActions.size()) mActions[mIndex]->stop();
    mCurrentStarted = false;
    Action::stop();
}

double Sequence::advance(double dt) {
    double left = dt;
    while (mIndex < mActions.size()) {
        FiniteTimeAction* current = mActions[mIndex].get();
        if (!mCurrentStarted) {
            current->startWithTarget(mTarget);
            mCurrentStarted = true;
        }
        double over = current->advance(left);
        if (over < 0) return -1;
        current->stop();
        mCurrentStarted = false;
        ++mIndex;
        left = over;
        // A call-back may have stopped the whole sequence.
        if (!mTarget) return -1;
    }
    return left;
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createAutoreleased<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    mInner = action;
    mTimes = times;
    mDuration = action->getDuration() * times;
    return true;
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mDone = 0;
    if (mTimes > 0) mInner->startWithTarget(target);
}

void Repeat::stop() {
    if (mDone < mTimes) mInner->stop();
    Action::stop();
}

double Repeat::advance(double dt) {
    double left = dt;
    while (mDone < mTimes) {
        double over = mInner->advance(left);
        if (over < 0) return -1;
        mInner->stop();
        ++mDone;
        left = over;
        if (!mTarget) return -1;
        if (mDone < mTimes) mInner->startWithTarget(mTarget);
    }
    return left;
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    mInner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mInner->startWithTarget(target);
}

void RepeatForever::stop() {
    mInner->stop();
    Action::stop();
}

double RepeatForever::advance(double dt) {
    double left = dt;
    for (;;) {
        double over = mInner->advance(left);
        if (over < 0) return -1;
        mInner->stop();
        if (!mTarget) return -1;
        mInner->startWithTarget(mTarget);
        // An action that takes no time runs once per frame, not endlessly.
        if (mInner->getDuration() <= 0 || over >= left) return -1;
        left = over;
    }
}

}  // namespace engine
