#include "desktop/RunnerBackend.h"

#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

Backend& Backend::platform() { return desktop::RunnerBackend::shared(); }

}  // namespace engine

namespace desktop {

RunnerBackend& RunnerBackend::shared() {
    static RunnerBackend* instance = new RunnerBackend();
    return *instance;
}

RunnerBackend::RunnerBackend() : mPictures(&engine::SdlBackend::shared()), mSound(&engine::SdlBackend::shared()) {}

engine::TextureId RunnerBackend::loadTexture(const std::string& fullPath) { return mPictures->loadTexture(fullPath); }
engine::Size RunnerBackend::textureSize(engine::TextureId texture) const { return mPictures->textureSize(texture); }
void RunnerBackend::setTextureParameters(engine::TextureId texture, bool linearFilter, bool repeatWrap) {
    mPictures->setTextureParameters(texture, linearFilter, repeatWrap);
}
void RunnerBackend::releaseTexture(engine::TextureId texture) { mPictures->releaseTexture(texture); }
void RunnerBackend::rebuildDrawingState() { mPictures->rebuildDrawingState(); }
engine::TextureId RunnerBackend::renderText(const std::string& utf8, const std::string& fontName, float fontSize) {
    return mPictures->renderText(utf8, fontName, fontSize);
}
engine::Size RunnerBackend::measureText(const std::string& utf8, const std::string& fontName, float fontSize) {
    return mPictures->measureText(utf8, fontName, fontSize);
}
void RunnerBackend::beginFrame(engine::Size designSize, engine::Rect viewport, engine::Color4B clearColor) {
    mPictures->beginFrame(designSize, viewport, clearColor);
}
void RunnerBackend::drawQuad(const engine::QuadCommand& quad) { mPictures->drawQuad(quad); }
void RunnerBackend::endFrame() { mPictures->endFrame(); }
bool RunnerBackend::saveScreenshot(const std::string& path) { return mPictures->saveScreenshot(path); }

engine::SoundId RunnerBackend::playEffect(const std::string& fullPath, bool loop) {
    ++mEffectsStarted;
    return mSound->playEffect(fullPath, loop);
}
void RunnerBackend::pauseAllEffects() { mSound->pauseAllEffects(); }
void RunnerBackend::resumeAllEffects() { mSound->resumeAllEffects(); }
void RunnerBackend::stopAllEffects() { mSound->stopAllEffects(); }
void RunnerBackend::setEffectsVolume(float volume) { mSound->setEffectsVolume(volume); }
void RunnerBackend::playMusic(const std::string& fullPath, bool loop) { mSound->playMusic(fullPath, loop); }
void RunnerBackend::pauseMusic() { mSound->pauseMusic(); }
void RunnerBackend::resumeMusic() { mSound->resumeMusic(); }
void RunnerBackend::stopMusic() { mSound->stopMusic(); }
bool RunnerBackend::isMusicPlaying() const { return mSound->isMusicPlaying(); }
void RunnerBackend::setMusicVolume(float volume) { mSound->setMusicVolume(volume); }
void RunnerBackend::showMessageBox(const std::string& message, const std::string& title) {
    mSound->showMessageBox(message, title);
}

}  // namespace desktop
