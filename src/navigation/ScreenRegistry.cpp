#include "navigation/ScreenRegistry.h"

namespace jox {

void ScreenRegistry::Register(ScreenKind kind, ScreenEntry entry) {
    if (!entry.create) {
        mEntries.erase(kind);
        return;
    }
    mEntries[kind] = std::move(entry);
}

void ScreenRegistry::Unregister(ScreenKind kind) { mEntries.erase(kind); }

const ScreenEntry* ScreenRegistry::Find(ScreenKind kind) const {
    auto found = mEntries.find(kind);
    return found == mEntries.end() ? nullptr : &found->second;
}

}  // namespace jox
