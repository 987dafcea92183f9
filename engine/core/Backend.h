#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Types.h"

namespace engine {

using TextureId = uint32_t;  // 0 is no texture
using SoundId = int;         // negative is no sound

// One textured quad in design coordinates. corners: bottom-left,
// bottom-right, top-left, top-right of the source rectangle as placed.
struct QuadCommand {
    TextureId texture = 0;
    Rect source;  // pixels in the texture, origin at its top-left
    // The picture is stored 90 degrees clockwise in the texture: source is
    // the region as stored, and the picture's bottom-left, bottom-right,
    // top-left and top-right lie at the region's top-left, bottom-left,
    // top-right and bottom-right.
    bool sourceRotated = false;
    Vec2 corners[4];
    Color4B color;  // multiplies the texture's colours
    bool clipped = false;
    Rect clip;         // design coordinates, when clipped
    int nodeTag = -1;  // the drawing node's tag, for tests and logs
};

// What the engine needs of a platform: pictures, text, drawing, sound and a
// dialog. One implementation is linked into a program (headless, SDL or
// OpenGL ES 2).
class Backend {
public:
    virtual ~Backend() = default;

    // The backend the program was linked with.
    static Backend& platform();

    // Textures. loadTexture takes a full path and returns 0 on failure.
    virtual TextureId loadTexture(const std::string& fullPath) = 0;
    virtual Size textureSize(TextureId texture) const = 0;
    virtual void setTextureParameters(TextureId texture, bool linearFilter, bool repeatWrap) = 0;
    virtual void releaseTexture(TextureId texture) = 0;
    // After the drawing context was lost and a new one made current: every
    // drawing object (textures, and shaders and buffers where the backend
    // has them) is made again from what the backend keeps, without touching
    // the lost ones. Harmless where nothing was lost.
    virtual void rebuildDrawingState() = 0;

    // One line of TrueType text rendered white on transparent; the label
    // tints it. fontName is a family name or a font file.
    virtual TextureId renderText(const std::string& utf8, const std::string& fontName, float fontSize) = 0;
    virtual Size measureText(const std::string& utf8, const std::string& fontName, float fontSize) = 0;

    // A frame: the design resolution is mapped onto the viewport in pixels.
    virtual void beginFrame(Size designSize, Rect viewport, Color4B clearColor) = 0;
    virtual void drawQuad(const QuadCommand& quad) = 0;
    virtual void endFrame() = 0;
    // PNG of the last finished frame.
    virtual bool saveScreenshot(const std::string& path) = 0;

    // Sound. Paths are full paths.
    virtual SoundId playEffect(const std::string& fullPath, bool loop) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Modal message box; returns when the user closed it.
    virtual void showMessageBox(const std::string& message, const std::string& title) = 0;
};

}  // namespace engine
