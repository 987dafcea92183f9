// SDL2 backend, for the desktop: needs SDL2, SDL_image, SDL_ttf, SDL_mixer and
// fontconfig; not built for the seat, which has no SDL.
// This file: the message box.

#include <SDL.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"

namespace engine {

void SdlBackend::showMessageBox(const std::string& message, const std::string& title) {
    // A box needs a real window; a dummy driver would only fail or hang.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool canShow = mWindow && driver && SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0;
    if (canShow && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), mWindow) == 0)
        return;
    logPrint(LogPriority::Info, "MessageBox", "%s: %s", title.c_str(), message.c_str());
}

}  // namespace engine
