// SDL2 backend, for the desktop: needs SDL2, SDL_image, SDL_ttf, SDL_mixer and
// fontconfig; not built for the seat, which has no SDL.
// This file: the backend, window events and key maps.

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/backend/FontFiles.h"
#include "engine/backend/PixelImage.h"
#include "engine/backend/QuadGeometry.h"
#include "engine/core/Backend.h"

// SDL stays behind this header: programs that link engine_sdl see only
// these declarations.
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct Mix_Chunk;
struct _Mix_Music;
struct _TTF_Font;

namespace engine {

// What happened at the window since the last poll, in platform-neutral
// terms. Pointer positions are view pixels (origin top-left); key codes are
// Android key codes, the engine's key vocabulary.
struct PlatformEvent {
    enum class Kind {
        Quit,
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        FocusGained,
        FocusLost,
        Minimized,
        Restored,
        Resized,
        Wheel,  // at the pointer (x, y), by `wheel` notches, positive away from the user
    };
    Kind kind = Kind::Quit;
    float x = 0;
    float y = 0;
    int keyCode = 0;
    float wheel = 0;
    int width = 0;
    int height = 0;
};

// A desktop key, or a run of keys, and the Android key codes they stand for.
struct KeyBinding {
    const char* key;
    int firstCode;
    int lastCode;
};

// SDL2 window or off-screen surface with SDL_image pictures, SDL_ttf text
// (fonts found through fontconfig) and SDL_mixer sound.
class SdlBackend : public Backend {
public:
    static SdlBackend& shared();

    // A window of width x height pixels, or an off-screen surface of that
    // size when offscreen is set (no video driver needed then).
    bool open(int width, int height, bool offscreen, const std::string& title);
    // Frees textures, fonts, sounds and the surface; open may follow again.
    void close();
    // A window with an OpenGL ES 2 context current on the calling thread
    // and no SDL renderer, for drawing with the GLES2 backend.
    bool openGlWindow(int width, int height, const std::string& title);
    // Presents what was drawn into the GL window.
    void swapGlWindow();
    // Drops the GL window's context and makes a new one current, as a
    // device does when its surface is lost; false when none can be made.
    bool recreateGlContext();
    Size glDrawableSize() const;
    bool isOpen() const { return mRenderer != nullptr; }
    bool hasWindow() const { return mWindow != nullptr; }
    // The drawing surface in pixels.
    Size outputSize() const;

    // Window and keyboard events; false when none is left.
    bool pollEvent(PlatformEvent& event);
    static const std::vector<KeyBinding>& keyBindings();
    static uint64_t ticksMs();
    static void delayMs(unsigned ms);

    TextureId loadTexture(const std::string& fullPath) override;
    Size textureSize(TextureId texture) const override;
    void setTextureParameters(TextureId texture, bool linearFilter, bool repeatWrap) override;
    void releaseTexture(TextureId texture) override;
    void rebuildDrawingState() override;
    size_t textureCount() const { return mTextures.size(); }

    TextureId renderText(const std::string& utf8, const std::string& fontName, float fontSize) override;
    Size measureText(const std::string& utf8, const std::string& fontName, float fontSize) override;
    // The font file a name resolves to: an existing path, a file found
    // through the search paths, or fontconfig's best match.
    std::string resolveFont(const std::string& fontName);

    void beginFrame(Size designSize, Rect viewport, Color4B clearColor) override;
    void drawQuad(const QuadCommand& quad) override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;
    // The last finished frame.
    bool readFrame(PixelImage& image);
    // A picture file decoded, for checking written screenshots.
    static bool readImageFile(const std::string& path, PixelImage& image);

    SoundId playEffect(const std::string& fullPath, bool loop) override;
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
    bool isAudioAvailable() const { return mAudioOpen; }

    void showMessageBox(const std::string& message, const std::string& title) override;

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        Size size;
        std::string path;  // empty for rendered text
        std::string text;
        std::string font;
        float fontSize = 0;
        bool linearFilter = true;
        bool repeatWrap = false;
    };
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };

    SdlBackend() = default;

    // Textures.
    bool createTexture(Texture& texture);
    void destroyTextures();
    // Drawing.
    bool prepareTarget();
    void flushBatch();
    void setClip(const PixelRect& clip);
    // Text.
    _TTF_Font* font(const std::string& fontName, float fontSize);
    SDL_Surface* textSurface(const std::string& utf8, const std::string& fontName, float fontSize);
    void closeFonts();
    // Audio.
    bool ensureAudio();
    void closeAudio();

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Surface* mSurface = nullptr;      // the off-screen drawing surface
    SDL_Texture* mFrameTarget = nullptr;  // a window's frame, kept for screenshots
    void* mGlContext = nullptr;           // of a GL window
    int mTargetWidth = 0;
    int mTargetHeight = 0;
    bool mInitialised = false;
    bool mHasFrame = false;

    std::map<TextureId, Texture> mTextures;
    TextureId mNextTexture = 1;

    // The frame being drawn: design-to-pixel mapping and the pending batch
    // of triangles that share a texture and a clip.
    PixelMapping mMapping;
    PixelRect mClip;
    bool mClipSet = false;
    SDL_Texture* mBatchTexture = nullptr;
    std::vector<Vertex> mBatch;
    std::vector<int> mBatchIndices;
    bool mInFrame = false;

    bool mTtfReady = false;
    FontLocator mFontLocator;
    std::map<std::string, std::string> mFontPaths;
    // The open fonts' files, kept while they are open.
    std::map<std::string, std::vector<uint8_t>> mFontBytes;
    std::map<std::pair<std::string, int>, _TTF_Font*> mFonts;

    bool mAudioTried = false;
    bool mAudioOpen = false;
    std::map<std::string, Mix_Chunk*> mChunks;
    _Mix_Music* mMusic = nullptr;
    bool mMusicPaused = false;
};

}  // namespace engine
