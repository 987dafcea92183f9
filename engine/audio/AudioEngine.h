#pragma once

#include <string>

#include "engine/backend/Backend.h"

namespace engine {

// Sound effects and one background music track over the platform backend.
// Names are resolved through the file utilities; a name that resolves to no
// file is logged and nothing is played.
class AudioEngine {
public:
    static AudioEngine& shared();
    virtual ~AudioEngine() = default;

    // The backend decodes on first play, so preloading only checks the name.
    void preloadEffect(const std::string& name);
    // Returns the new effect's id, or a negative id when nothing plays.
    SoundId playEffect(const std::string& name, bool loop = false);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    void playBackgroundMusic(const std::string& name, bool loop = true);
    // Pausing and resuming act only on a track that is playing or paused.
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    // Clamped to 0..1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return mEffectsVolume; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return mMusicVolume; }

    // Forgets the music state and restores full volumes; for tests.
    void reset();

private:
    enum class Music { Stopped, Playing, Paused };

    std::string resolve(const std::string& name) const;

    Music mMusic = Music::Stopped;
    float mEffectsVolume = 1;
    float mMusicVolume = 1;
};

}  // namespace engine
