#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

// One running action. The entries of one target form a list that the
// target holds the head of, in the order they were added, so that a node
// entering, leaving, pausing or stopping an action touches only its own;
// the action points back at its entry, so stopping it walks nothing.
struct RunningAction {
    Action* action;  // null once let go outside the update
    Node* target;
    bool paused;
    bool removed;
    RunningAction* next;  // the target's next entry; null after the last
    RunningAction* prev;  // the target's previous entry; the last at the head
};

// Steps every running action once per frame. Actions are retained while
// they run; the target is retained while its actions step, so an action
// that removes its own node is safe. Actions started during a step begin
// stepping at the next frame. An action stopped outside the frame update is
// let go at once, but its entry is reclaimed later in one pass, so many
// nodes stopping together cost a single compaction.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    virtual ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void removeAllActions();
    // Actions running or paused, over every target.
    size_t runningActionCount() const;

    void update(float dt);

private:
    using Running = RunningAction;
    // Public calls that walk a list count themselves, so nothing compacts
    // the entries under a walk that a released action re-entered.
    class Walk;
    void markRemoved(Running& running);
    // Takes a stopped entry out of its target's list.
    void forget(Running& running);
    static std::vector<Running*> entriesOf(const Node* target);
    void compactIfStale();
    void sweep();

    // In the order added, which is the order they step in; the entries stay
    // put when the list grows or compacts.
    std::vector<std::unique_ptr<Running>> mActions;
    size_t mRunningCount = 0;
    size_t mStale = 0;  // let-go entries not yet compacted
    int mWalks = 0;
    bool mUpdating = false;
    bool mSweeping = false;
    bool mSweepAgain = false;
};

}  // namespace engine
