#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

// Runs its actions one after another. An action that ends within a frame
// passes the rest of that frame to the next, so instants that follow run in
// the same frame.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> mActions;
    size_t mIndex = 0;
    bool mCurrentStarted = false;
};

// Runs an action `times` times in a row.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;

private:
    RefPtr<FiniteTimeAction> mInner;
    unsigned mTimes = 1;
    unsigned mDone = 0;
};

// Runs an action again and again until stopped; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;

private:
    RefPtr<FiniteTimeAction> mInner;
};

}  // namespace engine
