// SDL2 backend, for the desktop: needs SDL2, SDL_image, SDL_ttf, SDL_mixer and
// fontconfig; not built for the seat, which has no SDL.
// This file: frames and quads through the SDL renderer.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const char* const kTag = "SdlBackend";
}  // namespace

bool SdlBackend::prepareTarget() {
    int width = 0, height = 0;
    if (!mWindow) {
        SDL_GetRendererOutputSize(mRenderer, &width, &height);
        mTargetWidth = width;
        mTargetHeight = height;
        return true;
    }
    // A window's frame is drawn into a texture first, so the last finished
    // frame can still be read after it was presented.
    SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_GetRendererOutputSize(mRenderer, &width, &height);
    if (!mFrameTarget || width != mTargetWidth || height != mTargetHeight) {
        if (mFrameTarget) SDL_DestroyTexture(mFrameTarget);
        mFrameTarget = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!mFrameTarget)
            logPrint(LogPriority::Warn, kTag, "no frame texture (%s); screenshots will be empty", SDL_GetError());
        mTargetWidth = width;
        mTargetHeight = height;
        mHasFrame = false;
    }
    if (mFrameTarget) {
        SDL_SetTextureBlendMode(mFrameTarget, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(mRenderer, mFrameTarget);
    }
    return true;
}

void SdlBackend::setClip(const PixelRect& clip) {
    if (mClipSet && clip == mClip) return;
    SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(mRenderer, &rect);
    mClip = clip;
    mClipSet = true;
}

void SdlBackend::beginFrame(Size designSize, Rect viewport, Color4B clearColor) {
    mInFrame = false;
    if (!mRenderer) return;
    prepareTarget();
    mMapping.set(designSize, viewport, mTargetHeight);
    const PixelRect& inside = mMapping.designArea();

    // Black letterbox bars around the viewport, the clear colour inside.
    SDL_RenderSetClipRect(mRenderer, nullptr);
    mClipSet = false;
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_Rect insideRect{inside.x, inside.y, inside.w, inside.h};
    SDL_RenderFillRect(mRenderer, &insideRect);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    setClip(inside);
    mBatch.clear();
    mBatchIndices.clear();
    mBatchTexture = nullptr;
    mInFrame = true;
}

void SdlBackend::drawQuad(const QuadCommand& quad) {
    if (!mInFrame) return;
    SDL_Texture* texture = nullptr;
    Size size(1, 1);
    if (quad.texture != 0) {
        auto found = mTextures.find(quad.texture);
        if (found == mTextures.end() || !found->second.texture) return;
        texture = found->second.texture;
        size = found->second.size;
        // The SDL renderer cannot repeat a texture: one quad per copy.
        if (found->second.repeatWrap &&
            forEachRepeatedTile(quad, size, [this](const QuadCommand& tile) { drawQuad(tile); }))
            return;
    }

    PixelRect clip = mMapping.clipOf(quad);
    if (clip.empty()) return;
    if (texture != mBatchTexture || !(clip == mClip)) {
        flushBatch();
        setClip(clip);
        mBatchTexture = texture;
    }

    Vec2 uv[4];
    textureCorners(quad, size, uv);

    int base = static_cast<int>(mBatch.size());
    const Color4B& c = quad.color;
    // Corners snap to whole pixels, so the cells of a nine-slice picture or
    // a tiled board meet without seams and text stays sharp.
    for (int i = 0; i < 4; ++i) {
        Vec2 p = mMapping.toPixels(quad.corners[i]);
        mBatch.push_back(Vertex{std::round(p.x), std::round(p.y), c.r, c.g, c.b, c.a, uv[i].x, uv[i].y});
    }
    if (!quad.sourceRotated) {
        const int order[6] = {0, 1, 2, 2, 1, 3};
        for (int index : order) mBatchIndices.push_back(base + index);
        return;
    }
    // The software renderer turns two triangles that share an edge of an
    // upright rectangle into a plain copy, taking only two corners'
    // coordinates, which loses the turn. Triangles that share no vertex are
    // never taken so.
    const Vertex bottomRight = mBatch[base + 1];
    const Vertex topLeft = mBatch[base + 2];
    mBatch.push_back(bottomRight);
    mBatch.push_back(topLeft);
    const int apart[6] = {0, 1, 2, 5, 4, 3};
    for (int index : apart) mBatchIndices.push_back(base + index);
}

void SdlBackend::flushBatch() {
    if (mBatch.empty()) return;
    const Vertex& first = mBatch.front();
    if (SDL_RenderGeometryRaw(mRenderer, mBatchTexture, &first.x, sizeof(Vertex),
                              reinterpret_cast<const SDL_Color*>(&first.r), sizeof(Vertex), &first.u, sizeof(Vertex),
                              static_cast<int>(mBatch.size()), mBatchIndices.data(),
                              static_cast<int>(mBatchIndices.size()), sizeof(int)) != 0)
        logPrint(LogPriority::Warn, kTag, "drawing failed: %s", SDL_GetError());
    mBatch.clear();
    mBatchIndices.clear();
}

void SdlBackend::endFrame() {
    if (!mInFrame) return;
    flushBatch();
    mInFrame = false;
    if (mWindow && mFrameTarget) {
        SDL_SetRenderTarget(mRenderer, nullptr);
        SDL_RenderSetClipRect(mRenderer, nullptr);
        SDL_RenderCopy(mRenderer, mFrameTarget, nullptr, nullptr);
    }
    mClipSet = false;
    SDL_RenderPresent(mRenderer);
    mHasFrame = true;
}

bool SdlBackend::readFrame(PixelImage& image) {
    if (!mRenderer || !mHasFrame) {
        logPrint(LogPriority::Error, kTag, "no finished frame to read");
        return false;
    }
    if (mWindow && !mFrameTarget) {
        logPrint(LogPriority::Error, kTag, "the window keeps no copy of its frame");
        return false;
    }
    image.width = mTargetWidth;
    image.height = mTargetHeight;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, Color4B());
    if (mWindow) SDL_SetRenderTarget(mRenderer, mFrameTarget);
    int result = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4);
    if (mWindow) SDL_SetRenderTarget(mRenderer, nullptr);
    if (result != 0) {
        logPrint(LogPriority::Error, kTag, "cannot read the frame: %s", SDL_GetError());
        return false;
    }
    // The screen has no transparency.
    for (Color4B& pixel : image.pixels) pixel.a = 255;
    return true;
}

bool SdlBackend::saveScreenshot(const std::string& path) {
    PixelImage image;
    if (!readFrame(image)) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logPrint(LogPriority::Error, kTag, "cannot wrap the frame: %s", SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) logPrint(LogPriority::Error, kTag, "cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

bool SdlBackend::readImageFile(const std::string& path, PixelImage& image) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        logPrint(LogPriority::Error, kTag, "cannot read picture %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(&image.pixels[static_cast<size_t>(y) * rgba->w],
                   static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                   static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
