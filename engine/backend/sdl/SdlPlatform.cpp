// SDL2 backend, for the desktop: needs SDL2, SDL_image, SDL_ttf, SDL_mixer and
// fontconfig; not built for the seat, which has no SDL.
// This file: Backend::platform().

#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

Backend& Backend::platform() { return SdlBackend::shared(); }

}  // namespace engine
