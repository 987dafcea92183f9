#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

HeadlessBackend& HeadlessBackend::shared() {
    static HeadlessBackend* instance = new HeadlessBackend();
    return *instance;
}

void HeadlessBackend::clearRecords() {
    mFrame.clear();
    mLastFrame.clear();
    for (SoundEvent& event : mSoundEvents)
        if (event.path.capacity() > std::string().capacity()) mSparePaths.push_back(std::move(event.path));
    mSoundEvents.clear();
    mMessageBoxes.clear();
    mMusicPlaying = false;
}

}  // namespace engine
