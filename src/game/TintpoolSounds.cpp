#include "game/TintpoolSounds.h"

#include <string>

#include "engine/audio/AudioEngine.h"

namespace {

// Made once: a sound name is too long for a string's inline buffer, and
// sounds play in the middle of a frame.
const std::string& FileOf(TintpoolSound sound) {
    static const std::string kFiles[] = {
        "Audio/SFX/tpdropfall.mp3", "Audio/SFX/tpbrdsetup.mp3", "Audio/SFX/tpselect.mp3", "Audio/SFX/tpcaptr.mp3",
        "Audio/SFX/tp2x.mp3",       "Audio/SFX/tp5x.mp3",       "Audio/SFX/tpkey.mp3",    "Audio/SFX/tpunlock.mp3",
        "Audio/SFX/tpshfl.mp3",     "Audio/SFX/tpwin.mp3",
    };
    return kFiles[static_cast<int>(sound)];
}

}  // namespace

void PlayTintpoolSound(TintpoolSound sound) { engine::AudioEngine::shared().playEffect(FileOf(sound)); }

const char* TintpoolSoundFile(TintpoolSound sound) { return FileOf(sound).c_str(); }
