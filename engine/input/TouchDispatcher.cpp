#include "engine/input/TouchDispatcher.h"

#include <algorithm>

namespace engine {

namespace {
enum Phase { kMoved, kEnded, kCancelled };
}

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher* instance = new TouchDispatcher();
    return *instance;
}

void TouchDispatcher::addListener(TouchListener listener) {
    if (mDelivering > 0) {
        mPendingAdds.push_back(std::move(listener));
        return;
    }
    removeListener(listener.owner);
    applyPending();
    Entry entry{std::move(listener), mNextOrder++, false, {}};
    auto position = std::upper_bound(mEntries.begin(), mEntries.end(), entry, [](const Entry& a, const Entry& b) {
        if (a.listener.priority != b.listener.priority) return a.listener.priority < b.listener.priority;
        return a.order > b.order;
    });
    mEntries.insert(position, std::move(entry));
}

void TouchDispatcher::removeListener(const Node* owner) {
    for (Entry& entry : mEntries)
        if (entry.listener.owner == owner) entry.removed = true;
    mPendingAdds.erase(std::remove_if(mPendingAdds.begin(), mPendingAdds.end(),
                                      [owner](const TouchListener& l) { return l.owner == owner; }),
                       mPendingAdds.end());
    if (mDelivering == 0) applyPending();
}

void TouchDispatcher::removeAllListeners() {
    for (Entry& entry : mEntries) entry.removed = true;
    mPendingAdds.clear();
    mTouches.clear();
    if (mDelivering == 0) applyPending();
}

bool TouchDispatcher::hasListener(const Node* owner) const {
    for (const Entry& entry : mEntries)
        if (entry.listener.owner == owner && !entry.removed) return true;
    for (const TouchListener& listener : mPendingAdds)
        if (listener.owner == owner) return true;
    return false;
}

size_t TouchDispatcher::listenerCount() const {
    return std::count_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return !e.removed; }) +
           mPendingAdds.size();
}

Touch* TouchDispatcher::findTouch(int id) {
    for (Touch& touch : mTouches)
        if (touch.id == id) return &touch;
    return nullptr;
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
    if (findTouch(id)) touchCancelled(id, location);
    Touch touch;
    touch.id = id;
    touch.location = touch.previousLocation = touch.startLocation = location;
    mTouches.push_back(touch);

    ++mDelivering;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].removed || !mEntries[i].listener.began) continue;
        Touch copy = touch;
        auto began = mEntries[i].listener.began;
        bool claimed = began(&copy);
        if (!claimed || mEntries[i].removed) continue;
        mEntries[i].claimed.push_back(id);
        if (mEntries[i].listener.swallowTouches) break;
    }
    --mDelivering;
    if (mDelivering == 0) applyPending();
}

void TouchDispatcher::touchMoved(int id, const Vec2& location) { deliver(id, location, kMoved); }
void TouchDispatcher::touchEnded(int id, const Vec2& location) { deliver(id, location, kEnded); }
void TouchDispatcher::touchCancelled(int id, const Vec2& location) { deliver(id, location, kCancelled); }

void TouchDispatcher::deliver(int id, const Vec2& location, int phase) {
    Touch* active = findTouch(id);
    if (!active) return;
    active->previousLocation = active->location;
    active->location = location;
    Touch touch = *active;
    if (phase != kMoved)
        mTouches.erase(std::remove_if(mTouches.begin(), mTouches.end(),
                                      [id](const Touch& t) { return t.id == id; }),
                       mTouches.end());

    ++mDelivering;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        Entry& entry = mEntries[i];
        auto claim = std::find(entry.claimed.begin(), entry.claimed.end(), id);
        if (entry.removed || claim == entry.claimed.end()) continue;
        if (phase != kMoved) entry.claimed.erase(claim);
        std::function<void(Touch*)> handler = phase == kMoved   ? entry.listener.moved
                                              : phase == kEnded ? entry.listener.ended
                                                                : entry.listener.cancelled;
        Touch copy = touch;
        if (handler) handler(&copy);
    }
    --mDelivering;
    if (mDelivering == 0) applyPending();
}

void TouchDispatcher::applyPending() {
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return e.removed; }),
                   mEntries.end());
    std::vector<TouchListener> adds;
    adds.swap(mPendingAdds);
    for (TouchListener& listener : adds) addListener(std::move(listener));
}

}  // namespace engine
