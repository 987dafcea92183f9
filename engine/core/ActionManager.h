#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per frame. Actions are retained while
// they run; the target is retained while its actions step, so an action
// that removes its own node is safe. Actions started during a step begin
// stepping at the next frame. An action stopped outside the frame update is
// let go at once, but its slot is reclaimed later in one pass, so many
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
    struct Running {
        Action* action;  // null once let go outside the update
        Node* target;
        bool paused;
        bool removed;
        bool fresh;
    };
    // Public calls that walk the list count themselves, so nothing compacts
    // it under a walk that a released action re-entered.
    class Walk;
    void markRemoved(size_t index);
    void compactIfStale();
    void sweep();

    std::vector<Running> mActions;
    size_t mStale = 0;  // let-go slots not yet compacted
    int mWalks = 0;
    bool mUpdating = false;
    bool mSweeping = false;
    bool mSweepAgain = false;
};

}  // namespace engine
