// SDL2 backend, for the desktop: needs SDL2, SDL_image, SDL_ttf, SDL_mixer and
// fontconfig; not built for the seat, which has no SDL.
// This file: a window with an OpenGL ES 2 context for the GLES2 backend.

#include <SDL.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const char* const kTag = "SdlBackend";
}

bool SdlBackend::openGlWindow(int width, int height, const std::string& title) {
    if (mRenderer || mWindow) close();
    if (width <= 0 || height <= 0) {
        logPrint(LogPriority::Error, kTag, "cannot open a %d x %d window", width, height);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        logPrint(LogPriority::Error, kTag, "SDL_Init failed: %s", SDL_GetError());
        return false;
    }
    mInitialised = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (mWindow) mGlContext = SDL_GL_CreateContext(mWindow);
    if (!mGlContext || SDL_GL_MakeCurrent(mWindow, mGlContext) != 0) {
        logPrint(LogPriority::Error, kTag, "no OpenGL ES 2 window: %s", SDL_GetError());
        close();
        return false;
    }
    // The runner paces its frames itself.
    SDL_GL_SetSwapInterval(0);
    logPrint(LogPriority::Info, kTag, "window %d x %d with an OpenGL ES 2 context", width, height);
    return true;
}

bool SdlBackend::recreateGlContext() {
    if (!mWindow || !mGlContext) return false;
    SDL_GL_DeleteContext(mGlContext);
    mGlContext = SDL_GL_CreateContext(mWindow);
    if (!mGlContext || SDL_GL_MakeCurrent(mWindow, mGlContext) != 0) {
        logPrint(LogPriority::Error, kTag, "no new OpenGL ES 2 context: %s", SDL_GetError());
        return false;
    }
    return true;
}

void SdlBackend::swapGlWindow() {
    if (mWindow && mGlContext) SDL_GL_SwapWindow(mWindow);
}

Size SdlBackend::glDrawableSize() const {
    int width = 0, height = 0;
    if (mWindow && mGlContext) SDL_GL_GetDrawableSize(mWindow, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace engine
