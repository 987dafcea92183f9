#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

KeypadDispatcher& KeypadDispatcher::shared() {
    static KeypadDispatcher* instance = new KeypadDispatcher();
    return *instance;
}

void KeypadDispatcher::addListener(KeypadListener listener) {
    if (mDelivering > 0) {
        mPendingAdds.push_back(std::move(listener));
        return;
    }
    removeListener(listener.owner);
    mEntries.push_back(Entry{std::move(listener), false});
}

void KeypadDispatcher::removeListener(const Node* owner) {
    for (Entry& entry : mEntries)
        if (entry.listener.owner == owner) entry.removed = true;
    mPendingAdds.erase(std::remove_if(mPendingAdds.begin(), mPendingAdds.end(),
                                      [owner](const KeypadListener& l) { return l.owner == owner; }),
                       mPendingAdds.end());
    if (mDelivering == 0) applyPending();
}

void KeypadDispatcher::removeAllListeners() {
    for (Entry& entry : mEntries) entry.removed = true;
    mPendingAdds.clear();
    if (mDelivering == 0) applyPending();
}

bool KeypadDispatcher::hasListener(const Node* owner) const {
    for (const Entry& entry : mEntries)
        if (entry.listener.owner == owner && !entry.removed) return true;
    for (const KeypadListener& listener : mPendingAdds)
        if (listener.owner == owner) return true;
    return false;
}

bool KeypadDispatcher::dispatchKey(int rawCode, int state) {
    bool back = rawCode == kKeyCodeBack;
    bool menu = rawCode == kKeyCodeMenu;
    if ((back || menu) && state != kKeyStatePressed) return true;
    int code = (back || menu) ? rawCode : (mMapper ? mMapper(rawCode) : rawCode);

    ++mDelivering;
    // Only the listeners present when the delivery began.
    size_t count = mEntries.size();
    for (size_t i = 0; i < count; ++i) {
        if (mEntries[i].removed) continue;
        const KeypadListener& listener = mEntries[i].listener;
        if (back && listener.backClicked) {
            auto handler = listener.backClicked;
            handler();
        } else if (menu && listener.menuClicked) {
            auto handler = listener.menuClicked;
            handler();
        } else if (!back && !menu && listener.keyClicked) {
            auto handler = listener.keyClicked;
            handler(code, state);
        }
    }
    --mDelivering;
    if (mDelivering == 0) applyPending();
    return true;
}

void KeypadDispatcher::applyPending() {
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return e.removed; }),
                   mEntries.end());
    std::vector<KeypadListener> adds;
    adds.swap(mPendingAdds);
    for (KeypadListener& listener : adds) addListener(std::move(listener));
}

}  // namespace engine
