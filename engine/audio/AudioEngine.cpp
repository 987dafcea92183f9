#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
const char* const kTag = "AudioEngine";
}

AudioEngine& AudioEngine::shared() {
    static AudioEngine* instance = new AudioEngine();
    return *instance;
}

std::string AudioEngine::resolve(const std::string& name) const {
    std::string path = FileUtils::shared().fullPathForFilename(name);
    if (path.empty()) logPrint(LogPriority::Warn, kTag, "Sound not found: %s", name.c_str());
    return path;
}

void AudioEngine::preloadEffect(const std::string& name) { resolve(name); }

SoundId AudioEngine::playEffect(const std::string& name, bool loop) {
    std::string path = resolve(name);
    if (path.empty()) return -1;
    return Backend::platform().playEffect(path, loop);
}

void AudioEngine::pauseAllEffects() { Backend::platform().pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { Backend::platform().resumeAllEffects(); }
void AudioEngine::stopAllEffects() { Backend::platform().stopAllEffects(); }

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    std::string path = resolve(name);
    if (path.empty()) return;
    Backend::platform().playMusic(path, loop);
    mMusic = Music::Playing;
}

void AudioEngine::pauseBackgroundMusic() {
    if (mMusic != Music::Playing) return;
    Backend::platform().pauseMusic();
    mMusic = Music::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    if (mMusic != Music::Paused) return;
    Backend::platform().resumeMusic();
    mMusic = Music::Playing;
}

void AudioEngine::stopBackgroundMusic() {
    if (mMusic == Music::Stopped) return;
    Backend::platform().stopMusic();
    mMusic = Music::Stopped;
}

// A track without loop ends by itself; the backend knows when.
bool AudioEngine::isBackgroundMusicPlaying() const {
    return mMusic == Music::Playing && Backend::platform().isMusicPlaying();
}

void AudioEngine::setEffectsVolume(float volume) {
    mEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
    Backend::platform().setEffectsVolume(mEffectsVolume);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    mMusicVolume = std::clamp(volume, 0.0f, 1.0f);
    Backend::platform().setMusicVolume(mMusicVolume);
}

void AudioEngine::reset() {
    mMusic = Music::Stopped;
    setEffectsVolume(1);
    setBackgroundMusicVolume(1);
}

}  // namespace engine
