#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;
struct RunningAction;

// Something a node does over time. An action of duration D run at one frame
// completes on the step at which the frame times since then sum to D.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt; when the action finishes within dt, returns the time
    // left over (>= 0), otherwise a negative value.
    virtual double advance(double dt) = 0;
    void step(float dt);
    virtual bool isDone() const { return mDone; }

    Node* getTarget() const { return mTarget; }
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

protected:
    // The tag first: it fills the space the reference count leaves, which
    // keeps every action 8 bytes smaller.
    int mTag = -1;
    Node* mTarget = nullptr;
    bool mDone = false;

private:
    friend class ActionManager;
    // Its entry with the action manager while it runs there, so that
    // stopping it goes straight to the entry.
    RunningAction* mEntry = nullptr;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return mDuration; }

protected:
    float mDuration = 0;
};

// Eased over its duration: update(t) receives t from 0 to 1.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    virtual void update(float t) = 0;
    double getElapsed() const { return mElapsed; }

protected:
    double mElapsed = 0;
};

// Done at its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    virtual void execute() = 0;
};

}  // namespace engine
