#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

Backend& Backend::platform() { return HeadlessBackend::shared(); }

}  // namespace engine
