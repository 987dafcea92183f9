// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: sound and the message box, logged.

#include "engine/backend/gles2/Gles2Backend.h"
#include "engine/core/Log.h"

namespace engine {

// This backend draws only. The seat plays sound through its own audio
// implementation; the desktop runner forwards sound to SDL_mixer. Music
// keeps its playing state so the game reads back what it asked.

namespace {
const char* const kTag = "Gles2Backend";
}  // namespace

SoundId Gles2Backend::playEffect(const std::string& fullPath, bool) {
    if (!mAudioLogged) logPrint(LogPriority::Info, kTag, "no sound with this backend (%s)", fullPath.c_str());
    mAudioLogged = true;
    return -1;
}

void Gles2Backend::playMusic(const std::string& fullPath, bool loop) {
    playEffect(fullPath, loop);
    mMusicStarted = mMusicPlaying = true;
}

void Gles2Backend::stopMusic() { mMusicStarted = mMusicPlaying = false; }

void Gles2Backend::showMessageBox(const std::string& message, const std::string& title) {
    logPrint(LogPriority::Info, kTag, "message box \"%s\": %s", title.c_str(), message.c_str());
}

}  // namespace engine
