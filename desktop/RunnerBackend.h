#pragma once

#include "engine/core/Backend.h"

namespace desktop {

// The runner's engine backend, chosen at run time: pictures, text and
// drawing go to the chosen one (the GLES2 backend, SDL's renderer or the
// recording backend); sound and the message box go to SDL, which the GLES2
// backend leaves to its host, or are recorded with the pictures when
// nothing is drawn.
class RunnerBackend : public engine::Backend {
public:
    static RunnerBackend& shared();

    void drawWith(engine::Backend& pictures) { mPictures = &pictures; }
    void soundWith(engine::Backend& sound) { mSound = &sound; }
    engine::Backend& pictures() const { return *mPictures; }
    // Sound effects asked for so far.
    unsigned long effectsStarted() const { return mEffectsStarted; }

    engine::TextureId loadTexture(const std::string& fullPath) override;
    engine::Size textureSize(engine::TextureId texture) const override;
    void setTextureParameters(engine::TextureId texture, bool linearFilter, bool repeatWrap) override;
    void releaseTexture(engine::TextureId texture) override;
    void rebuildDrawingState() override;
    engine::TextureId renderText(const std::string& utf8, const std::string& fontName, float fontSize) override;
    engine::Size measureText(const std::string& utf8, const std::string& fontName, float fontSize) override;
    void beginFrame(engine::Size designSize, engine::Rect viewport, engine::Color4B clearColor) override;
    void drawQuad(const engine::QuadCommand& quad) override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;

    engine::SoundId playEffect(const std::string& fullPath, bool loop) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void playMusic(const std::string& fullPath, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void showMessageBox(const std::string& message, const std::string& title) override;

private:
    RunnerBackend();

    engine::Backend* mPictures;
    engine::Backend* mSound;
    unsigned long mEffectsStarted = 0;
};

}  // namespace desktop
