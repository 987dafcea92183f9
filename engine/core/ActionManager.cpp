#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    mActions.push_back(Running{action, target, paused, false, mUpdating});
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Running& running) {
    if (running.removed) return;
    running.removed = true;
    running.action->stop();
    if (!mUpdating) sweep();
}

void ActionManager::removeAction(Action* action) {
    for (size_t i = 0; i < mActions.size(); ++i)
        if (mActions[i].action == action && !mActions[i].removed) {
            markRemoved(mActions[i]);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (size_t i = 0; i < mActions.size(); ++i)
        if (mActions[i].target == target) markRemoved(mActions[i]);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (size_t i = 0; i < mActions.size(); ++i) {
        Running& running = mActions[i];
        if (running.target == target && !running.removed && running.action->getTag() == tag) {
            markRemoved(running);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    for (size_t i = 0; i < mActions.size(); ++i) {
        Running& running = mActions[i];
        if (running.target == target && running.action->getTag() == tag) markRemoved(running);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Running& running : mActions)
        if (running.target == target && !running.removed && running.action->getTag() == tag)
            return running.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return std::count_if(mActions.begin(), mActions.end(), [target](const Running& r) {
        return r.target == target && !r.removed;
    });
}

void ActionManager::pauseTarget(Node* target) {
    for (Running& running : mActions)
        if (running.target == target) running.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (Running& running : mActions)
        if (running.target == target) running.paused = false;
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < mActions.size(); ++i) markRemoved(mActions[i]);
}

void ActionManager::update(float dt) {
    mUpdating = true;
    for (size_t i = 0; i < mActions.size(); ++i) {
        if (mActions[i].removed || mActions[i].paused || mActions[i].fresh) continue;
        Action* action = mActions[i].action;
        Node* target = mActions[i].target;
        target->retain();
        action->step(dt);
        // The step may have added actions (reallocating) or removed this one.
        Running& running = mActions[i];
        if (!running.removed && action->isDone()) {
            running.removed = true;
            action->stop();
        }
        target->release();
    }
    mUpdating = false;
    sweep();
}

void ActionManager::sweep() {
    // Releasing an action may destroy a node that stops more actions; those
    // are swept by the next round instead of inside this one.
    if (mSweeping) {
        mSweepAgain = true;
        return;
    }
    mSweeping = true;
    do {
        mSweepAgain = false;
        size_t kept = 0;
        for (size_t i = 0; i < mActions.size(); ++i) {
            Running running = mActions[i];
            if (running.removed) {
                mReleasing.push_back(running.action);
                continue;
            }
            running.fresh = false;
            mActions[kept++] = running;
        }
        mActions.resize(kept);
        for (size_t i = 0; i < mReleasing.size(); ++i) mReleasing[i]->release();
        mReleasing.clear();
    } while (mSweepAgain);
    mSweeping = false;
}

}  // namespace engine
