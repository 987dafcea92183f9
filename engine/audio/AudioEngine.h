#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Backend.h"

namespace engine {

// Sound effects and one background music track over the platform backend.
// Names are resolved through the file utilities once, then played from a
// cache that is dropped when the search paths or the language change; a
// name that resolves to no file is logged, nothing is played, and it is
// looked up again next time.
class AudioEngine {
public:
    static AudioEngine& shared();
    virtual ~AudioEngine() = default;

    // The backend decodes on first play, so preloading only checks the name.
    void preloadEffect(std::string_view name);
    // Returns the new effect's id, or a negative id when nothing plays.
    SoundId playEffect(std::string_view name, bool loop = false);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    void playBackgroundMusic(std::string_view name, bool loop = true);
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

    // Forgets the music state and the resolved names and restores full
    // volumes; for tests.
    void reset();

private:
    enum class Music { Stopped, Playing, Paused };

    // Null when the name resolves to no file.
    const std::string* resolve(std::string_view name);

    Music mMusic = Music::Stopped;
    float mEffectsVolume = 1;
    float mMusicVolume = 1;
    // Name to full path; transparent, so looking up a name builds no string.
    std::map<std::string, std::string, std::less<>> mResolved;
    unsigned mResolvedGeneration = 0;
};

}  // namespace engine
