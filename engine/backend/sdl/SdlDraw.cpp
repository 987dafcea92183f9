#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const char* const kTag = "SdlBackend";

int rounded(float value) { return static_cast<int>(std::lround(value)); }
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
        mFrameTarget = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                                         height);
        if (!mFrameTarget)
            logPrint(LogPriority::Warn, kTag, "no frame texture (%s); screenshots will be empty",
                     SDL_GetError());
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

Vec2 SdlBackend::toPixels(Vec2 design) const {
    return Vec2(mViewport.origin.x + design.x * mScaleX,
                static_cast<float>(mTargetHeight) - (mViewport.origin.y + design.y * mScaleY));
}

SdlBackend::PixelRect SdlBackend::clipToPixels(const Rect& clip) const {
    // Edges are rounded on their own so neighbouring clips neither overlap
    // nor leave a gap.
    Vec2 topLeft = toPixels(Vec2(clip.getMinX(), clip.getMaxY()));
    Vec2 bottomRight = toPixels(Vec2(clip.getMaxX(), clip.getMinY()));
    PixelRect rect;
    rect.x = rounded(topLeft.x);
    rect.y = rounded(topLeft.y);
    rect.w = rounded(bottomRight.x) - rect.x;
    rect.h = rounded(bottomRight.y) - rect.y;
    return rect;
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
    mViewport = viewport;
    mScaleX = designSize.width > 0 ? viewport.size.width / designSize.width : 1;
    mScaleY = designSize.height > 0 ? viewport.size.height / designSize.height : 1;
    // The design area's own pixels: the clip of everything drawn.
    mViewportPixels = clipToPixels(Rect(0, 0, designSize.width, designSize.height));

    // Black letterbox bars around the viewport, the clear colour inside.
    SDL_RenderSetClipRect(mRenderer, nullptr);
    mClipSet = false;
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_Rect inside{mViewportPixels.x, mViewportPixels.y, mViewportPixels.w, mViewportPixels.h};
    SDL_RenderFillRect(mRenderer, &inside);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    setClip(mViewportPixels);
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
        if (found->second.repeatWrap && !quad.sourceRotated && drawRepeated(quad, size)) return;
    }

    PixelRect clip = mViewportPixels;
    if (quad.clipped) {
        PixelRect inner = clipToPixels(quad.clip);
        int x0 = std::max(clip.x, inner.x), y0 = std::max(clip.y, inner.y);
        int x1 = std::min(clip.x + clip.w, inner.x + inner.w), y1 = std::min(clip.y + clip.h, inner.y + inner.h);
        clip = PixelRect{x0, y0, x1 - x0, y1 - y0};
    }
    if (clip.w <= 0 || clip.h <= 0) return;
    if (texture != mBatchTexture || !(clip == mClip)) {
        flushBatch();
        setClip(clip);
        mBatchTexture = texture;
    }

    // Texture coordinates of the corners bottom-left, bottom-right,
    // top-left, top-right. A rotated frame lies 90 degrees clockwise in the
    // texture: its top edge runs down the right side of the stored region.
    Rect source = quad.source;
    if (source.size.width <= 0 || source.size.height <= 0) source = Rect(0, 0, size.width, size.height);
    float u0 = source.getMinX() / size.width, u1 = source.getMaxX() / size.width;
    float v0 = source.getMinY() / size.height, v1 = source.getMaxY() / size.height;
    Vec2 uv[4];
    if (quad.sourceRotated) {
        uv[0] = Vec2(u0, v0);
        uv[1] = Vec2(u0, v1);
        uv[2] = Vec2(u1, v0);
        uv[3] = Vec2(u1, v1);
    } else {
        uv[0] = Vec2(u0, v1);
        uv[1] = Vec2(u1, v1);
        uv[2] = Vec2(u0, v0);
        uv[3] = Vec2(u1, v0);
    }

    int base = static_cast<int>(mBatch.size());
    const Color4B& c = quad.color;
    // Corners snap to whole pixels, so the cells of a nine-slice picture or
    // a tiled board meet without seams and text stays sharp.
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toPixels(quad.corners[i]);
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

bool SdlBackend::drawRepeated(const QuadCommand& quad, Size size) {
    const Rect& source = quad.source;
    if (size.width <= 0 || size.height <= 0 || source.size.width <= 0 || source.size.height <= 0) return false;
    const int firstColumn = static_cast<int>(std::floor(source.getMinX() / size.width));
    const int lastColumn = static_cast<int>(std::ceil(source.getMaxX() / size.width)) - 1;
    const int firstRow = static_cast<int>(std::floor(source.getMinY() / size.height));
    const int lastRow = static_cast<int>(std::ceil(source.getMaxY() / size.height)) - 1;
    if (firstColumn == lastColumn && firstRow == lastRow && firstColumn == 0 && firstRow == 0) return false;
    // One quad per copy of the texture, each cut from the whole quad by the
    // share of the source it shows (x from the left, y from the top).
    auto corner = [&](float fx, float fy) {
        Vec2 top = quad.corners[2] + (quad.corners[3] - quad.corners[2]) * fx;
        Vec2 bottom = quad.corners[0] + (quad.corners[1] - quad.corners[0]) * fx;
        return top + (bottom - top) * fy;
    };
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const float x0 = std::max(source.getMinX(), column * size.width);
            const float x1 = std::min(source.getMaxX(), (column + 1) * size.width);
            const float y0 = std::max(source.getMinY(), row * size.height);
            const float y1 = std::min(source.getMaxY(), (row + 1) * size.height);
            if (x1 <= x0 || y1 <= y0) continue;
            QuadCommand tile = quad;
            tile.source = Rect(x0 - column * size.width, y0 - row * size.height, x1 - x0, y1 - y0);
            const float fx0 = (x0 - source.getMinX()) / source.size.width;
            const float fx1 = (x1 - source.getMinX()) / source.size.width;
            const float fy0 = (y0 - source.getMinY()) / source.size.height;
            const float fy1 = (y1 - source.getMinY()) / source.size.height;
            tile.corners[0] = corner(fx0, fy1);
            tile.corners[1] = corner(fx1, fy1);
            tile.corners[2] = corner(fx0, fy0);
            tile.corners[3] = corner(fx1, fy0);
            drawQuad(tile);
        }
    }
    return true;
}

void SdlBackend::flushBatch() {
    if (mBatch.empty()) return;
    const Vertex& first = mBatch.front();
    if (SDL_RenderGeometryRaw(mRenderer, mBatchTexture, &first.x, sizeof(Vertex),
                              reinterpret_cast<const SDL_Color*>(&first.r), sizeof(Vertex), &first.u,
                              sizeof(Vertex), static_cast<int>(mBatch.size()), mBatchIndices.data(),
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
    int result = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                                      image.width * 4);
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
