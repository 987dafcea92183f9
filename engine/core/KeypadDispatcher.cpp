#include "engine/core/KeypadDispatcher.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

KeypadDispatcher& KeypadDispatcher::shared() {
    static KeypadDispatcher* instance = new KeypadDispatcher();
    return *instance;
}

void KeypadDispatcher::addListener(KeypadListener listener) {
    if (listener.owner) removeListener(listener.owner);
    mListeners.push_back(std::move(listener));
}

void KeypadDispatcher::removeListener(const Node* owner) {
    mListeners.erase(std::remove_if(mListeners.begin(), mListeners.end(),
                                    [owner](const KeypadListener& l) { return l.owner == owner; }),
                     mListeners.end());
}

void KeypadDispatcher::removeAllListeners() { mListeners.clear(); }

bool KeypadDispatcher::hasListener(const Node* owner) const {
    return std::any_of(mListeners.begin(), mListeners.end(),
                       [owner](const KeypadListener& l) { return l.owner == owner; });
}

bool KeypadDispatcher::dispatchKey(int rawCode, int state) {
    bool back = rawCode == kKeyCodeBack;
    bool menu = rawCode == kKeyCodeMenu;
    if ((back || menu) && state != kKeyStatePressed) return true;
    int code = rawCode;
    if (!back && !menu && mMapper) code = mMapper(rawCode);

    // The copy fixes who gets this key while handlers change the list.
    std::vector<KeypadListener> recipients = mListeners;
    for (const KeypadListener& listener : recipients)
        if (listener.owner) listener.owner->retain();
    for (const KeypadListener& listener : recipients) {
        if (back) {
            if (listener.backClicked) listener.backClicked();
        } else if (menu) {
            if (listener.menuClicked) listener.menuClicked();
        } else if (listener.keyClicked) {
            listener.keyClicked(code, state);
        }
    }
    for (const KeypadListener& listener : recipients)
        if (listener.owner) listener.owner->release();
    return true;
}

}  // namespace engine
