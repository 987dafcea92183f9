#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

HeadlessBackend& HeadlessBackend::shared() {
    static HeadlessBackend* instance = new HeadlessBackend();
    return *instance;
}

Backend& Backend::platform() { return HeadlessBackend::shared(); }

void HeadlessBackend::clearRecords() {
    mFrame.clear();
    mLastFrame.clear();
    mSoundEvents.clear();
    mMessageBoxes.clear();
    mMusicPlaying = false;
}

}  // namespace engine
