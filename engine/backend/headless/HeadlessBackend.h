// Headless backend, for tests and runs without a display: needs no library
// and no display; records every quad, text and sound, and shows and plays none.
// This file: the backend and the records tests read.

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Backend.h"

namespace engine {

// Draws nothing and records everything, so tests can read what a frame
// would have shown and what would have been played.
class HeadlessBackend : public Backend {
public:
    struct Texture {
        std::string path;  // empty for rendered text
        Size size;
        bool linearFilter = true;
        bool repeatWrap = false;
        std::string text;  // for rendered text
    };
    struct SoundEvent {
        enum class Kind { Effect, Music, PauseEffects, ResumeEffects, StopEffects, PauseMusic, ResumeMusic, StopMusic };
        Kind kind;
        std::string path;
        bool loop = false;
    };
    struct MessageBoxRecord {
        std::string message;
        std::string title;
    };

    static HeadlessBackend& shared();

    TextureId loadTexture(const std::string& fullPath) override;
    Size textureSize(TextureId texture) const override;
    void setTextureParameters(TextureId texture, bool linearFilter, bool repeatWrap) override;
    void releaseTexture(TextureId texture) override;
    void rebuildDrawingState() override;
    const Texture* texture(TextureId id) const;
    size_t textureCount() const { return mTextures.size(); }
    unsigned rebuildCount() const { return mRebuilds; }

    TextureId renderText(const std::string& utf8, const std::string& fontName, float fontSize) override;
    Size measureText(const std::string& utf8, const std::string& fontName, float fontSize) override;

    void beginFrame(Size designSize, Rect viewport, Color4B clearColor) override;
    void drawQuad(const QuadCommand& quad) override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;
    // The quads of the last finished frame, in drawing order.
    const std::vector<QuadCommand>& lastFrame() const { return mLastFrame; }
    unsigned framesDrawn() const { return mFramesDrawn; }

    SoundId playEffect(const std::string& fullPath, bool loop) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override { mEffectsVolume = volume; }
    void playMusic(const std::string& fullPath, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return mMusicPlaying; }
    void setMusicVolume(float volume) override { mMusicVolume = volume; }
    const std::vector<SoundEvent>& soundEvents() const { return mSoundEvents; }
    float effectsVolume() const { return mEffectsVolume; }
    float musicVolume() const { return mMusicVolume; }

    void showMessageBox(const std::string& message, const std::string& title) override;
    const std::vector<MessageBoxRecord>& messageBoxes() const { return mMessageBoxes; }

    // Forgets every record (textures stay loaded), keeping the records'
    // buffers for the next ones.
    void clearRecords();

private:
    TextureId addTexture(Texture texture);
    void recordSound(SoundEvent::Kind kind, const std::string& path, bool loop);

    std::map<TextureId, Texture> mTextures;
    TextureId mNextTexture = 1;
    unsigned mRebuilds = 0;

    std::vector<QuadCommand> mFrame;
    std::vector<QuadCommand> mLastFrame;
    unsigned mFramesDrawn = 0;

    std::vector<SoundEvent> mSoundEvents;
    // Path buffers of cleared sound records, refilled by later ones, so
    // steady play records sounds without allocating.
    std::vector<std::string> mSparePaths;
    SoundId mNextSound = 1;
    bool mMusicPlaying = false;
    float mEffectsVolume = 1;
    float mMusicVolume = 1;

    std::vector<MessageBoxRecord> mMessageBoxes;
};

}  // namespace engine
