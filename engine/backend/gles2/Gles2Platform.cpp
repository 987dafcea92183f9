// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: Backend::platform().

#include "engine/backend/gles2/Gles2Backend.h"

namespace engine {

Backend& Backend::platform() { return Gles2Backend::shared(); }

}  // namespace engine
