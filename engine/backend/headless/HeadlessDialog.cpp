// Headless backend, for tests and runs without a display: needs no library
// and no display; records every quad, text and sound, and shows and plays none.
// This file: the message box, recorded.

#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

void HeadlessBackend::showMessageBox(const std::string& message, const std::string& title) {
    mMessageBoxes.push_back({message, title});
}

}  // namespace engine
