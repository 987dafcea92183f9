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

const std::string* AudioEngine::resolve(std::string_view name) {
    const FileUtils& files = FileUtils::shared();
    if (files.getResolutionGeneration() != mResolvedGeneration) {
        mResolved.clear();
        mResolvedGeneration = files.getResolutionGeneration();
    }
    auto found = mResolved.find(name);
    if (found != mResolved.end()) return &found->second;
    std::string key(name);
    std::string path = files.fullPathForFilename(key);
    if (path.empty()) {
        logPrint(LogPriority::Warn, kTag, "Sound not found: %s", key.c_str());
        return nullptr;
    }
    return &mResolved.emplace(std::move(key), std::move(path)).first->second;
}

void AudioEngine::preloadEffect(std::string_view name) { resolve(name); }

SoundId AudioEngine::playEffect(std::string_view name, bool loop) {
    const std::string* path = resolve(name);
    if (!path) return -1;
    return Backend::platform().playEffect(*path, loop);
}

void AudioEngine::pauseAllEffects() { Backend::platform().pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { Backend::platform().resumeAllEffects(); }
void AudioEngine::stopAllEffects() { Backend::platform().stopAllEffects(); }

void AudioEngine::playBackgroundMusic(std::string_view name, bool loop) {
    const std::string* path = resolve(name);
    if (!path) return;
    Backend::platform().playMusic(*path, loop);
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
    mResolved.clear();
    setEffectsVolume(1);
    setBackgroundMusicVolume(1);
}

}  // namespace engine
