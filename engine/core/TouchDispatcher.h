#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Touch.h"

namespace engine {

class Node;

// A receiver of touches. A touch belongs to the listeners whose began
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

// Hands touches in design coordinates to listeners. A new touch is offered
// by priority (lower first), then to the owner drawn on top first, so the
// buttons on a layer come before the layer whatever the order in which they
// registered; owners outside the running scene come after, the one added
// last first. A listener removed while a touch is delivered gets nothing
// more at once; one added takes part from the next touch event.
class TouchDispatcher {
public:
    static TouchDispatcher& shared();

    // Replaces the owner's earlier listener, if any.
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
    enum class Phase { Moved, Ended, Cancelled };
    struct Entry {
        TouchListener listener;
        unsigned order;
        bool removed;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<unsigned> claimers;  // entry orders, in claiming order
    };

    ActiveTouch* findTouch(int id);
    Entry* findEntry(unsigned order) const;
    std::vector<Entry*> offerOrder() const;
    void deliver(int id, const Vec2& location, Phase phase);
    void sweep();

    using Entries = std::list<std::unique_ptr<Entry>>;
    // Entries stay put until no delivery runs, so handlers may add and
    // remove freely.
    Entries mEntries;
    // Each owner's live entry, so that screens of many buttons register and
    // unregister them without a search each.
    std::unordered_map<const Node*, Entries::iterator> mByOwner;
    bool mSweepDue = false;
    std::vector<ActiveTouch> mTouches;
    unsigned mNextOrder = 0;
    int mDelivering = 0;
};

}  // namespace engine
