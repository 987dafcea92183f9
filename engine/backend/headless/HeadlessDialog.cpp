#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

void HeadlessBackend::showMessageBox(const std::string& message, const std::string& title) {
    mMessageBoxes.push_back({message, title});
}

}  // namespace engine
