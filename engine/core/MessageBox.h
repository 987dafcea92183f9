#pragma once

namespace engine {

// Modal message box through the platform; returns when it is closed.
void messageBox(const char* message, const char* title);

}  // namespace engine
