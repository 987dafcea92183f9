// SDL2 backend, for the desktop: needs SDL2, SDL_image, SDL_ttf, SDL_mixer and
// fontconfig; not built for the seat, which has no SDL.
// This file: sound through SDL_mixer.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const char* const kTag = "SdlBackend";
constexpr int kChannels = 16;

int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }
}  // namespace

// The device opens on first use; without one every sound call is a no-op,
// reported once.
bool SdlBackend::ensureAudio() {
    if (mAudioTried) return mAudioOpen;
    mAudioTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logPrint(LogPriority::Warn, kTag, "no audio (%s); sound is off", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logPrint(LogPriority::Warn, kTag, "cannot open audio (%s); sound is off", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    mAudioOpen = true;
    return true;
}

void SdlBackend::closeAudio() {
    if (mAudioOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (mMusic) Mix_FreeMusic(mMusic);
        for (auto& entry : mChunks)
            if (entry.second) Mix_FreeChunk(entry.second);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    mMusic = nullptr;
    mMusicPaused = false;
    mChunks.clear();
    mAudioOpen = false;
    mAudioTried = false;
}

SoundId SdlBackend::playEffect(const std::string& fullPath, bool loop) {
    if (!ensureAudio()) return -1;
    auto cached = mChunks.find(fullPath);
    if (cached == mChunks.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk) logPrint(LogPriority::Error, kTag, "cannot read sound %s: %s", fullPath.c_str(), Mix_GetError());
        cached = mChunks.emplace(fullPath, chunk).first;
    }
    if (!cached->second) return -1;
    int channel = Mix_PlayChannel(-1, cached->second, loop ? -1 : 0);
    if (channel < 0) logPrint(LogPriority::Warn, kTag, "no free channel for %s", fullPath.c_str());
    return channel;
}

void SdlBackend::pauseAllEffects() {
    if (mAudioOpen) Mix_Pause(-1);
}

void SdlBackend::resumeAllEffects() {
    if (mAudioOpen) Mix_Resume(-1);
}

void SdlBackend::stopAllEffects() {
    if (mAudioOpen) Mix_HaltChannel(-1);
}

void SdlBackend::setEffectsVolume(float volume) {
    if (ensureAudio()) Mix_Volume(-1, mixerVolume(volume));
}

void SdlBackend::playMusic(const std::string& fullPath, bool loop) {
    if (!ensureAudio()) return;
    Mix_HaltMusic();
    if (mMusic) Mix_FreeMusic(mMusic);
    mMusicPaused = false;
    mMusic = Mix_LoadMUS(fullPath.c_str());
    if (!mMusic) {
        logPrint(LogPriority::Error, kTag, "cannot read music %s: %s", fullPath.c_str(), Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(mMusic, loop ? -1 : 1) != 0)
        logPrint(LogPriority::Error, kTag, "cannot play %s: %s", fullPath.c_str(), Mix_GetError());
}

void SdlBackend::pauseMusic() {
    if (!mAudioOpen) return;
    Mix_PauseMusic();
    mMusicPaused = true;
}

void SdlBackend::resumeMusic() {
    if (!mAudioOpen) return;
    Mix_ResumeMusic();
    mMusicPaused = false;
}

void SdlBackend::stopMusic() {
    if (!mAudioOpen) return;
    Mix_HaltMusic();
    mMusicPaused = false;
}

bool SdlBackend::isMusicPlaying() const { return mAudioOpen && Mix_PlayingMusic() != 0 && !mMusicPaused; }

void SdlBackend::setMusicVolume(float volume) {
    if (ensureAudio()) Mix_VolumeMusic(mixerVolume(volume));
}

}  // namespace engine
