#include "engine/core/ActionManager.h"

#include <algorithm>
#include <utility>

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

class ActionManager::Walk {
public:
    explicit Walk(ActionManager& manager) : mManager(manager) { ++mManager.mWalks; }
    ~Walk() {
        if (--mManager.mWalks == 0) mManager.compactIfStale();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

private:
    ActionManager& mManager;
};

void ActionManager::markRemoved(size_t index) {
    if (mActions[index].removed) return;
    mActions[index].removed = true;
    Action* action = mActions[index].action;
    // Stopping may run code that adds actions, so the slot is found again
    // by index afterwards.
    action->stop();
    // During the update the action may be the one stepping, and during a
    // sweep the list is being rebuilt: both let it go in the sweep.
    if (mUpdating) return;
    if (mSweeping) {
        mSweepAgain = true;
        return;
    }
    mActions[index].action = nullptr;
    ++mStale;
    action->release();
}

void ActionManager::removeAction(Action* action) {
    Walk walk(*this);
    for (size_t i = 0; i < mActions.size(); ++i)
        if (mActions[i].action == action && !mActions[i].removed) {
            markRemoved(i);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Walk walk(*this);
    for (size_t i = 0; i < mActions.size(); ++i)
        if (mActions[i].target == target) markRemoved(i);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Walk walk(*this);
    for (size_t i = 0; i < mActions.size(); ++i) {
        const Running& running = mActions[i];
        if (running.target == target && !running.removed && running.action->getTag() == tag) {
            markRemoved(i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Walk walk(*this);
    for (size_t i = 0; i < mActions.size(); ++i) {
        const Running& running = mActions[i];
        if (running.target == target && !running.removed && running.action->getTag() == tag) markRemoved(i);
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

size_t ActionManager::runningActionCount() const {
    return std::count_if(mActions.begin(), mActions.end(), [](const Running& r) { return !r.removed; });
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
    Walk walk(*this);
    for (size_t i = 0; i < mActions.size(); ++i) markRemoved(i);
}

// Half the list let go before compacting keeps removal linear overall
// without letting a list that no update visits grow without bound.
void ActionManager::compactIfStale() {
    if (mUpdating || mSweeping || mStale == 0 || mStale * 2 < mActions.size()) return;
    sweep();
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
        // The kept entries move to the front in their order and the removed
        // ones behind them, where they are let go in the list itself: a
        // release that reaches back finds them marked removed, and what it
        // adds lands after them.
        const size_t swept = mActions.size();
        size_t kept = 0;
        for (size_t i = 0; i < swept; ++i) {
            if (mActions[i].removed) continue;
            mActions[i].fresh = false;
            std::swap(mActions[kept++], mActions[i]);
        }
        mStale = 0;
        for (size_t i = kept; i < swept; ++i)
            if (Action* action = std::exchange(mActions[i].action, nullptr)) action->release();
        mActions.erase(mActions.begin() + static_cast<std::ptrdiff_t>(kept),
                       mActions.begin() + static_cast<std::ptrdiff_t>(swept));
    } while (mSweepAgain);
    mSweeping = false;
}

}  // namespace engine
