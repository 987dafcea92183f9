#pragma once

#include <functional>
#include <map>

#include "JOXExtensions/JOXCommon/ScreenFactory.h"
#include "navigation/ScreenKind.h"

namespace engine {
class Scene;
}
class BaseScene;

namespace jox {

// How the navigator makes a screen of one kind and recognises it on the
// stack. Each screen registers itself at start-up.
struct ScreenEntry {
    // The screen node with its layer set up, or null when set-up failed.
    std::function<engine::Scene*()> create;
    // Whether a screen's layer is of this screen's class.
    std::function<bool(const BaseScene* layer)> isInstance;
};

// The entry for a screen class whose layer is made by MakeScreen.
template <class ScreenLayer>
ScreenEntry ScreenEntryFor() {
    return {&MakeScreen<ScreenLayer>,
            [](const BaseScene* layer) { return dynamic_cast<const ScreenLayer*>(layer) != nullptr; }};
}

class ScreenRegistry {
public:
    // Replaces an earlier entry of the same kind.
    void Register(ScreenKind kind, ScreenEntry entry);
    void Unregister(ScreenKind kind);
    void Clear() { mEntries.clear(); }
    // Null when nothing is registered for the kind.
    const ScreenEntry* Find(ScreenKind kind) const;

private:
    std::map<ScreenKind, ScreenEntry> mEntries;
};

}  // namespace jox
