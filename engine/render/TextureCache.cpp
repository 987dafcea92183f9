#include "engine/render/TextureCache.h"

#include "engine/core/Backend.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
constexpr const char* kTag = "TextureCache";
}  // namespace

TextureCache& TextureCache::shared() {
    static TextureCache* instance = new TextureCache();
    return *instance;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    std::string path = FileUtils::shared().fullPathForFilename(name);
    if (path.empty()) {
        logPrint(LogPriority::Error, kTag, "picture not found: %s", name.c_str());
        return nullptr;
    }
    auto found = mTextures.find(path);
    if (found != mTextures.end()) return found->second.get();
    TextureId id = Backend::platform().loadTexture(path);
    if (id == 0) {
        logPrint(LogPriority::Error, kTag, "cannot load picture %s", path.c_str());
        return nullptr;
    }
    RefPtr<Texture2D> texture = RefPtr<Texture2D>::adopt(new Texture2D());
    texture->init(id, path);
    Texture2D* raw = texture.get();
    mTextures.emplace(path, std::move(texture));
    return raw;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    std::string path = FileUtils::shared().fullPathForFilename(name);
    auto found = mTextures.find(path.empty() ? name : path);
    return found == mTextures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = mTextures.begin(); it != mTextures.end(); ++it)
        if (it->second == texture) {
            mTextures.erase(it);
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    std::string path = FileUtils::shared().fullPathForFilename(name);
    mTextures.erase(path.empty() ? name : path);
}

void TextureCache::removeUnusedTextures() { eraseUnshared(mTextures); }

void TextureCache::removeAllTextures() { mTextures.clear(); }

void TextureCache::rebuildDrawingState() {
    Backend::platform().rebuildDrawingState();
    for (auto& entry : mTextures) entry.second->reapplyParameters();
    // A listener may add or remove listeners while it renders: the slots
    // stay put meanwhile, each listener is called from a copy, and those
    // added meanwhile are called too.
    const bool nested = mCallingListeners;
    mCallingListeners = true;
    for (size_t i = 0; i < mReloadListeners.size(); ++i) {
        if (!mReloadListeners[i].owner) continue;
        std::function<void()> listener = mReloadListeners[i].listener;
        listener();
    }
    mCallingListeners = nested;
    compactReloadListeners();
}

void TextureCache::addReloadListener(const void* owner, std::function<void()> listener) {
    removeReloadListener(owner);
    if (!listener) return;
    mListenerSlots.emplace(owner, mReloadListeners.size());
    mReloadListeners.push_back(ReloadListener{owner, std::move(listener)});
}

void TextureCache::removeReloadListener(const void* owner) {
    auto found = mListenerSlots.find(owner);
    if (found == mListenerSlots.end()) return;
    ReloadListener& slot = mReloadListeners[found->second];
    mListenerSlots.erase(found);
    slot.owner = nullptr;
    ++mEmptyListenerSlots;
    // What the function holds may remove listeners as it goes, moving the
    // slots: it is taken out of its slot before it is let go.
    std::function<void()> leaving = std::move(slot.listener);
    slot.listener = nullptr;
    leaving = nullptr;
    compactReloadListeners();
}

void TextureCache::compactReloadListeners() {
    if (mCallingListeners || mEmptyListenerSlots * 2 < mReloadListeners.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < mReloadListeners.size(); ++i) {
        if (!mReloadListeners[i].owner) continue;
        if (kept != i) mReloadListeners[kept] = std::move(mReloadListeners[i]);
        mListenerSlots[mReloadListeners[kept].owner] = kept;
        ++kept;
    }
    mReloadListeners.resize(kept);
    mEmptyListenerSlots = 0;
}

}  // namespace engine
