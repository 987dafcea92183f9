// Headless backend, for tests and runs without a display: needs no library
// and no display; records every quad, text and sound, and shows and plays none.
// This file: the one instance, and clearing what it recorded.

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
