#include "engine/backend/gles2/Gles2Backend.h"

namespace engine {

Backend& Backend::platform() { return Gles2Backend::shared(); }

}  // namespace engine
