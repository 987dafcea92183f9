#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Pictures loaded from files, shared by name. Names are resolved through
// FileUtils and the cache is keyed by the full path, so two spellings of the
// same file share one texture.
class TextureCache {
public:
    static TextureCache& shared();

    // The cached texture, loaded on first use; null (and a log line) when the
    // file is missing or unreadable. The cache keeps its own reference.
    Texture2D* addImage(const std::string& name);
    Texture2D* getTextureForKey(const std::string& name) const;
    size_t getTextureCount() const { return mTextures.size(); }

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();

    // After the drawing context was lost: the backend rebuilds its textures
    // from their files, the cache restores their parameters and every
    // listener (labels holding rendered text) renders again.
    void rebuildDrawingState();
    void addReloadListener(const void* owner, std::function<void()> listener);
    void removeReloadListener(const void* owner);

private:
    TextureCache() = default;

    std::map<std::string, RefPtr<Texture2D>> mTextures;
    // Labels come and go by the thousand with their screens: a listener is
    // found through its owner, and one that goes leaves an empty slot, the
    // slots compacted once half of them are empty.
    struct ReloadListener {
        const void* owner;  // null once removed
        std::function<void()> listener;
    };
    void compactReloadListeners();

    std::vector<ReloadListener> mReloadListeners;
    std::unordered_map<const void*, size_t> mListenerSlots;
    size_t mEmptyListenerSlots = 0;
    bool mCallingListeners = false;
};

}  // namespace engine
