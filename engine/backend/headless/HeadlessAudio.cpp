#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

SoundId HeadlessBackend::playEffect(const std::string& fullPath, bool loop) {
    mSoundEvents.push_back({SoundEvent::Kind::Effect, fullPath, loop});
    return mNextSound++;
}

void HeadlessBackend::pauseAllEffects() { mSoundEvents.push_back({SoundEvent::Kind::PauseEffects, "", false}); }
void HeadlessBackend::resumeAllEffects() { mSoundEvents.push_back({SoundEvent::Kind::ResumeEffects, "", false}); }
void HeadlessBackend::stopAllEffects() { mSoundEvents.push_back({SoundEvent::Kind::StopEffects, "", false}); }

void HeadlessBackend::playMusic(const std::string& fullPath, bool loop) {
    mSoundEvents.push_back({SoundEvent::Kind::Music, fullPath, loop});
    mMusicPlaying = true;
}

void HeadlessBackend::pauseMusic() {
    mSoundEvents.push_back({SoundEvent::Kind::PauseMusic, "", false});
    mMusicPlaying = false;
}

void HeadlessBackend::resumeMusic() {
    mSoundEvents.push_back({SoundEvent::Kind::ResumeMusic, "", false});
    mMusicPlaying = true;
}

void HeadlessBackend::stopMusic() {
    mSoundEvents.push_back({SoundEvent::Kind::StopMusic, "", false});
    mMusicPlaying = false;
}

}  // namespace engine
