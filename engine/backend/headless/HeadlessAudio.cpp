// Headless backend, for tests and runs without a display: needs no library
// and no display; records every quad, text and sound, and shows and plays none.
// This file: sounds, recorded.

#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

void HeadlessBackend::recordSound(SoundEvent::Kind kind, const std::string& path, bool loop) {
    SoundEvent event{kind, {}, loop};
    if (!path.empty() && !mSparePaths.empty()) {
        event.path = std::move(mSparePaths.back());
        mSparePaths.pop_back();
    }
    event.path.assign(path);
    mSoundEvents.push_back(std::move(event));
}

SoundId HeadlessBackend::playEffect(const std::string& fullPath, bool loop) {
    recordSound(SoundEvent::Kind::Effect, fullPath, loop);
    return mNextSound++;
}

void HeadlessBackend::pauseAllEffects() { recordSound(SoundEvent::Kind::PauseEffects, {}, false); }
void HeadlessBackend::resumeAllEffects() { recordSound(SoundEvent::Kind::ResumeEffects, {}, false); }
void HeadlessBackend::stopAllEffects() { recordSound(SoundEvent::Kind::StopEffects, {}, false); }

void HeadlessBackend::playMusic(const std::string& fullPath, bool loop) {
    recordSound(SoundEvent::Kind::Music, fullPath, loop);
    mMusicPlaying = true;
}

void HeadlessBackend::pauseMusic() {
    recordSound(SoundEvent::Kind::PauseMusic, {}, false);
    mMusicPlaying = false;
}

void HeadlessBackend::resumeMusic() {
    recordSound(SoundEvent::Kind::ResumeMusic, {}, false);
    mMusicPlaying = true;
}

void HeadlessBackend::stopMusic() {
    recordSound(SoundEvent::Kind::StopMusic, {}, false);
    mMusicPlaying = false;
}

}  // namespace engine
