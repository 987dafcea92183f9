#include "engine/render/TextureCache.h"

#include <algorithm>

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
    // A listener may add or remove listeners while it renders, so each is
    // called from a copy.
    for (size_t i = 0; i < mReloadListeners.size(); ++i) {
        std::function<void()> listener = mReloadListeners[i].second;
        listener();
    }
}

void TextureCache::addReloadListener(const void* owner, std::function<void()> listener) {
    removeReloadListener(owner);
    if (listener) mReloadListeners.emplace_back(owner, std::move(listener));
}

void TextureCache::removeReloadListener(const void* owner) {
    mReloadListeners.erase(std::remove_if(mReloadListeners.begin(), mReloadListeners.end(),
                                          [owner](const auto& entry) { return entry.first == owner; }),
                           mReloadListeners.end());
}

}  // namespace engine
