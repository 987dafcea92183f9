#pragma once

#include "engine/core/Action.h"

namespace engine {

// Runs an interval action on an eased time curve.
class EaseAction : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> mInner;
};

// Pulls back before it goes.
class EaseBackIn : public EaseAction {
public:
    static EaseBackIn* create(ActionInterval* inner);

protected:
    float ease(float t) const override;
};

// Overshoots, then settles.
class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(ActionInterval* inner);

protected:
    float ease(float t) const override;
};

}  // namespace engine
