#pragma once

#include <functional>
#include <vector>

namespace engine {

class Node;

// Key codes of the platform that have their own messages.
constexpr int kKeyCodeBack = 4;
constexpr int kKeyCodeMenu = 82;
constexpr int kKeyStatePressed = 0;
constexpr int kKeyStateReleased = 1;

struct KeypadListener {
    Node* owner = nullptr;
    std::function<void()> backClicked;
    std::function<void()> menuClicked;
    std::function<void(int code, int state)> keyClicked;
};

// Delivers keys to every listener in registration order. Back and menu
// arrive as their own messages, on press only; every other raw code is
// mapped once and delivered as keyClicked(code, state), press and release.
// A delivery goes to the listeners registered when it began: one removed
// meanwhile still gets it, one added gets the next key. Owners are kept
// alive until the delivery ends.
class KeypadDispatcher {
public:
    using KeyMapper = std::function<int(int rawCode)>;

    static KeypadDispatcher& shared();

    // Replaces the owner's earlier listener, if any; the new one goes last.
    void addListener(KeypadListener listener);
    void removeListener(const Node* owner);
    void removeAllListeners();
    bool hasListener(const Node* owner) const;
    size_t listenerCount() const { return mListeners.size(); }

    // Without a mapper, raw codes pass unchanged.
    void setKeyMapper(KeyMapper mapper) { mMapper = std::move(mapper); }

    // Returns true: every key is reported as handled.
    bool dispatchKey(int rawCode, int state);

private:
    std::vector<KeypadListener> mListeners;
    KeyMapper mMapper;
};

}  // namespace engine
