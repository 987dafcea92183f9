// SDL2 backend, for the desktop: needs SDL2, SDL_image, SDL_ttf, SDL_mixer and
// fontconfig; not built for the seat, which has no SDL.
// This file: the window or off-screen surface.

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const char* const kTag = "SdlBackend";
}

SdlBackend& SdlBackend::shared() {
    static SdlBackend* instance = new SdlBackend();
    return *instance;
}

bool SdlBackend::open(int width, int height, bool offscreen, const std::string& title) {
    if (mRenderer || mWindow) close();
    if (width <= 0 || height <= 0) {
        logPrint(LogPriority::Error, kTag, "cannot open a %d x %d surface", width, height);
        return false;
    }
    Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (offscreen ? 0 : SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(systems) != 0) {
        logPrint(LogPriority::Error, kTag, "SDL_Init failed: %s", SDL_GetError());
        return false;
    }
    mInitialised = true;
    IMG_Init(IMG_INIT_PNG);

    if (offscreen) {
        // A software renderer on a plain surface draws real pixels with no
        // video driver at all, which is what runs on CI.
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (mSurface) mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    } else {
        mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE);
        if (mWindow) {
            mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (!mRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!mRenderer) {
        logPrint(LogPriority::Error, kTag, "cannot create a renderer: %s", SDL_GetError());
        close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(mRenderer, &info) == 0)
        logPrint(LogPriority::Info, kTag, "%s %d x %d, renderer %s", offscreen ? "off-screen" : "window", width, height,
                 info.name);
    // Pictures loaded before the renderer existed only knew their size.
    rebuildDrawingState();
    return true;
}

void SdlBackend::close() {
    mBatch.clear();
    mBatchIndices.clear();
    mBatchTexture = nullptr;
    mInFrame = false;
    mHasFrame = false;
    destroyTextures();
    closeFonts();
    closeAudio();
    if (mFrameTarget) SDL_DestroyTexture(mFrameTarget);
    mFrameTarget = nullptr;
    mTargetWidth = mTargetHeight = 0;
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    mRenderer = nullptr;
    if (mSurface) SDL_FreeSurface(mSurface);
    mSurface = nullptr;
    if (mGlContext) SDL_GL_DeleteContext(mGlContext);
    mGlContext = nullptr;
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
    if (mInitialised) {
        IMG_Quit();
        SDL_Quit();
        mInitialised = false;
    }
}

Size SdlBackend::outputSize() const {
    int width = 0, height = 0;
    if (mRenderer) SDL_GetRendererOutputSize(mRenderer, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace engine
