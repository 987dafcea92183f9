#include "engine/core/MessageBox.h"

#include "engine/core/Backend.h"
#include "engine/core/Log.h"

namespace engine {

void messageBox(const char* message, const char* title) {
    message = message ? message : "";
    title = title ? title : "";
    consoleLog("%s: %s", title, message);
    Backend::platform().showMessageBox(message, title);
}

}  // namespace engine
