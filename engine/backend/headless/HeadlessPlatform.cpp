// Headless backend, for tests and runs without a display: needs no library
// and no display; records every quad, text and sound, and shows and plays none.
// This file: Backend::platform().

#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

Backend& Backend::platform() { return HeadlessBackend::shared(); }

}  // namespace engine
