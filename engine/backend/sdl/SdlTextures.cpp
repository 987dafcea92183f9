// SDL2 backend, for the desktop: needs SDL2, SDL_image, SDL_ttf, SDL_mixer and
// fontconfig; not built for the seat, which has no SDL.
// This file: pictures through SDL_image.

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const char* const kTag = "SdlBackend";
}

// A picture is read again from its file, a text rendered again from its words.
bool SdlBackend::createTexture(Texture& texture) {
    if (!texture.path.empty()) {
        SDL_Surface* surface = IMG_Load(texture.path.c_str());
        if (!surface) {
            logPrint(LogPriority::Error, kTag, "cannot read picture %s: %s", texture.path.c_str(), IMG_GetError());
            return false;
        }
        texture.size = Size(static_cast<float>(surface->w), static_cast<float>(surface->h));
        if (mRenderer) texture.texture = SDL_CreateTextureFromSurface(mRenderer, surface);
        SDL_FreeSurface(surface);
    } else {
        SDL_Surface* surface = textSurface(texture.text, texture.font, texture.fontSize);
        if (!surface) return false;
        texture.size = Size(static_cast<float>(surface->w), static_cast<float>(surface->h));
        if (mRenderer) texture.texture = SDL_CreateTextureFromSurface(mRenderer, surface);
        SDL_FreeSurface(surface);
    }
    if (!mRenderer) return true;  // made for real once a renderer exists
    if (!texture.texture) {
        logPrint(LogPriority::Error, kTag, "cannot make a texture: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.texture, texture.linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return true;
}

TextureId SdlBackend::loadTexture(const std::string& fullPath) {
    Texture texture;
    texture.path = fullPath;
    if (!createTexture(texture)) return 0;
    TextureId id = mNextTexture++;
    mTextures.emplace(id, std::move(texture));
    return id;
}

Size SdlBackend::textureSize(TextureId id) const {
    auto found = mTextures.find(id);
    return found == mTextures.end() ? Size() : found->second.size;
}

void SdlBackend::setTextureParameters(TextureId id, bool linearFilter, bool repeatWrap) {
    // The SDL renderer cannot repeat a texture; drawQuad tiles such quads.
    auto found = mTextures.find(id);
    if (found == mTextures.end()) return;
    found->second.linearFilter = linearFilter;
    found->second.repeatWrap = repeatWrap;
    if (found->second.texture)
        SDL_SetTextureScaleMode(found->second.texture, linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void SdlBackend::releaseTexture(TextureId id) {
    auto found = mTextures.find(id);
    if (found == mTextures.end()) return;
    if (found->second.texture) {
        flushBatch();  // the batch may still point at it
        SDL_DestroyTexture(found->second.texture);
        if (mBatchTexture == found->second.texture) mBatchTexture = nullptr;
    }
    mTextures.erase(found);
}

void SdlBackend::destroyTextures() {
    for (auto& entry : mTextures) {
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        entry.second.texture = nullptr;
    }
}

void SdlBackend::rebuildDrawingState() {
    flushBatch();
    mBatchTexture = nullptr;
    destroyTextures();
    for (auto& entry : mTextures) createTexture(entry.second);
}

}  // namespace engine
