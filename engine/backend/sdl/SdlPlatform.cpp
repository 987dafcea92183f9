#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

Backend& Backend::platform() { return SdlBackend::shared(); }

}  // namespace engine
