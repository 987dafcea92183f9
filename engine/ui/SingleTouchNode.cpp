#include "engine/ui/SingleTouchNode.h"

#include "engine/core/TouchDispatcher.h"

namespace engine {

SingleTouchNode::~SingleTouchNode() { TouchDispatcher::shared().removeListener(this); }

void SingleTouchNode::registerTouch() {
    TouchListener listener;
    listener.owner = this;
    listener.swallowTouches = true;
    listener.began = [this](Touch* touch) {
        if (mTracking || !acceptsTouch(touch)) return false;
        mTracking = true;
        mTouchId = touch->id;
        touchBegan(touch);
        return true;
    };
    listener.moved = [this](Touch* touch) {
        if (isFollowed(touch)) touchMoved(touch);
    };
    listener.ended = [this](Touch* touch) {
        if (!isFollowed(touch)) return;
        mTracking = false;
        touchEnded(touch);
    };
    listener.cancelled = [this](Touch* touch) {
        if (!isFollowed(touch)) return;
        mTracking = false;
        touchCancelled(touch);
    };
    TouchDispatcher::shared().addListener(std::move(listener));
}

void SingleTouchNode::unregisterTouch() {
    TouchDispatcher::shared().removeListener(this);
    mTracking = false;
}

bool SingleTouchNode::isFollowed(const Touch* touch) const { return mTracking && touch->id == mTouchId; }

}  // namespace engine
