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
    mActions.push_back(std::make_unique<Running>(Running{action, target, paused, false, nullptr, nullptr}));
    Running* running = mActions.back().get();
    action->mEntry = running;
    if (Running* first = target->mRunningActions) {
        running->prev = first->prev;
        first->prev->next = running;
        first->prev = running;
    } else {
        running->prev = running;
        target->mRunningActions = running;
    }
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
    // An action added twice knows only its latest entry.
    if (running.action->mEntry == &running) running.action->mEntry = nullptr;
    --mRunningCount;
    Running*& first = running.target->mRunningActions;
    if (&running == first) {
        first = running.next;
        if (first) first->prev = running.prev;
    } else {
        running.prev->next = running.next;
        (running.next ? running.next : first)->prev = running.prev;
    }
    running.next = running.prev = nullptr;
}

std::vector<ActionManager::Running*> ActionManager::entriesOf(const Node* target) {
    std::vector<Running*> entries;
    for (Running* running = target->mRunningActions; running; running = running->next) entries.push_back(running);
    return entries;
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
    if (!action || !action->mEntry) return;
    Walk walk(*this);
    markRemoved(*action->mEntry);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target->mRunningActions) return;
    Walk walk(*this);
    // Stopping one may start or stop others: the walk goes over a copy.
    for (Running* running : entriesOf(target)) markRemoved(*running);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Walk walk(*this);
    for (Running* running = target->mRunningActions; running; running = running->next)
        if (running->action->getTag() == tag) {
            markRemoved(*running);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (!target->mRunningActions) return;
    Walk walk(*this);
    for (Running* running : entriesOf(target))
        if (!running->removed && running->action->getTag() == tag) markRemoved(*running);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Running* running = target->mRunningActions; running; running = running->next)
        if (running->action->getTag() == tag) return running->action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t count = 0;
    for (const Running* running = target->mRunningActions; running; running = running->next) ++count;
    return count;
}

size_t ActionManager::runningActionCount() const { return mRunningCount; }

void ActionManager::pauseTarget(Node* target) {
    for (Running* running = target->mRunningActions; running; running = running->next) running->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (Running* running = target->mRunningActions; running; running = running->next) running->paused = false;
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
