#pragma once

#include "engine/core/Node.h"

namespace engine {

struct Touch;

// A node that follows one touch at a time, from a touch it accepts to that
// touch's end, and swallows it. Other touches pass it by meanwhile.
class SingleTouchNode : public Node {
public:
    ~SingleTouchNode() override;

    bool isTracking() const { return mTracking; }

protected:
    // Adds the swallowing listener, replacing an earlier one.
    void registerTouch();
    // Removes the listener and forgets the touch, without calling any hook.
    void unregisterTouch();
    void stopTracking() { mTracking = false; }

    // Asked of a new touch only while none is followed.
    virtual bool acceptsTouch(const Touch* touch) const = 0;
    // The touch is followed when this runs.
    virtual void touchBegan(Touch*) {}
    virtual void touchMoved(Touch*) {}
    // The touch is no longer followed when these run.
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}

private:
    bool isFollowed(const Touch* touch) const;

    bool mTracking = false;
    int mTouchId = 0;
};

}  // namespace engine
