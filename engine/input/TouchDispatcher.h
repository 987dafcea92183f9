#pragma once

#include <functional>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class Node;

// A receiver of touches. A touch belongs to the listener whose began
// handler claimed it (returned true); a swallowing listener keeps it from
// the listeners after it.
struct TouchListener {
    Node* owner = nullptr;
    int priority = 0;
    bool swallowTouches = true;
    std::function<bool(Touch*)> began;
    std::function<void(Touch*)> moved;
    std::function<void(Touch*)> ended;
    std::function<void(Touch*)> cancelled;
};

// Hands touches in design coordinates to listeners: lower priority first,
// among equal priorities the one added last first. Listeners added or
// removed while a touch is delivered take effect after the delivery.
class TouchDispatcher {
public:
    static TouchDispatcher& shared();

    void addListener(TouchListener listener);
    void removeListener(const Node* owner);
    // Forgets every listener and every touch in progress.
    void removeAllListeners();
    bool hasListener(const Node* owner) const;
    size_t listenerCount() const;

    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);

private:
    struct Entry {
        TouchListener listener;
        unsigned order;
        bool removed;
        std::vector<int> claimed;
    };

    Touch* findTouch(int id);
    void deliver(int id, const Vec2& location, int phase);
    void applyPending();

    std::vector<Entry> mEntries;
    std::vector<TouchListener> mPendingAdds;
    std::vector<Touch> mTouches;
    unsigned mNextOrder = 0;
    int mDelivering = 0;
};

}  // namespace engine
