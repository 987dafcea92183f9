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
    mActions.push_back(std::make_unique<Running>(Running{action, target, paused, false}));
    Running* running = mActions.back().get();
    mByTarget[target].push_back(running);
    // An action started twice is found by its latest start.
    mByAction[action] = running;
    ++mRunningCount;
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

void ActionManager::forget(Running& running) {
    running.removed = true;
    --mRunningCount;
    auto ofTarget = mByTarget.find(running.target);
    std::vector<Running*>& entries = ofTarget->second;
    entries.erase(std::find(entries.begin(), entries.end(), &running));
    if (entries.empty()) mByTarget.erase(ofTarget);
    auto ofAction = mByAction.find(running.action);
    if (ofAction != mByAction.end() && ofAction->second == &running) mByAction.erase(ofAction);
}

void ActionManager::markRemoved(Running& running) {
    if (running.removed) return;
    forget(running);
    Action* action = running.action;
    action->stop();
    // During the update the action may be the one stepping, and during a
    // sweep the list is being rebuilt: both let it go in the sweep.
    if (mUpdating) return;
    if (mSweeping) {
        mSweepAgain = true;
        return;
    }
    running.action = nullptr;
    ++mStale;
    action->release();
}

void ActionManager::removeAction(Action* action) {
    Walk walk(*this);
    auto found = mByAction.find(action);
    if (found != mByAction.end()) markRemoved(*found->second);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Walk walk(*this);
    auto found = mByTarget.find(target);
    if (found == mByTarget.end()) return;
    // Stopping one may start or stop others: the walk goes over a copy.
    const std::vector<Running*> entries = found->second;
    for (Running* running : entries) markRemoved(*running);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Walk walk(*this);
    auto found = mByTarget.find(target);
    if (found == mByTarget.end()) return;
    for (Running* running : found->second)
        if (running->action->getTag() == tag) {
            markRemoved(*running);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Walk walk(*this);
    auto found = mByTarget.find(target);
    if (found == mByTarget.end()) return;
    const std::vector<Running*> entries = found->second;
    for (Running* running : entries)
        if (!running->removed && running->action->getTag() == tag) markRemoved(*running);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto found = mByTarget.find(target);
    if (found == mByTarget.end()) return nullptr;
    for (const Running* running : found->second)
        if (running->action->getTag() == tag) return running->action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto found = mByTarget.find(target);
    return found == mByTarget.end() ? 0 : found->second.size();
}

size_t ActionManager::runningActionCount() const { return mRunningCount; }

void ActionManager::pauseTarget(Node* target) {
    auto found = mByTarget.find(target);
    if (found == mByTarget.end()) return;
    for (Running* running : found->second) running->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto found = mByTarget.find(target);
    if (found == mByTarget.end()) return;
    for (Running* running : found->second) running->paused = false;
}

void ActionManager::removeAllActions() {
    Walk walk(*this);
    for (size_t i = 0; i < mActions.size(); ++i) markRemoved(*mActions[i]);
}

// Half the list let go before compacting keeps removal linear overall
// without letting a list that no update visits grow without bound.
void ActionManager::compactIfStale() {
    if (mUpdating || mSweeping || mStale == 0 || mStale * 2 < mActions.size()) return;
    sweep();
}

void ActionManager::update(float dt) {
    mUpdating = true;
    // Only the entries there at the start: those added by a step begin at
    // the next frame.
    const size_t count = mActions.size();
    for (size_t i = 0; i < count; ++i) {
        Running& running = *mActions[i];
        if (running.removed || running.paused) continue;
        Action* action = running.action;
        Node* target = running.target;
        target->retain();
        action->step(dt);
        // The step may have removed this one.
        if (!running.removed && action->isDone()) {
            forget(running);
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
            if (mActions[i]->removed) continue;
            std::swap(mActions[kept++], mActions[i]);
        }
        mStale = 0;
        for (size_t i = kept; i < swept; ++i)
            if (Action* action = std::exchange(mActions[i]->action, nullptr)) action->release();
        mActions.erase(mActions.begin() + static_cast<std::ptrdiff_t>(kept),
                       mActions.begin() + static_cast<std::ptrdiff_t>(swept));
    } while (mSweepAgain);
    mSweeping = false;
}

}  // namespace engine
