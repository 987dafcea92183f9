// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: the backend.

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/FontFiles.h"
#include "engine/backend/PixelImage.h"
#include "engine/backend/QuadGeometry.h"
#include "engine/backend/gles2/AtlasPage.h"
#include "engine/backend/gles2/Gles2Program.h"
#include "engine/backend/gles2/QuadBatches.h"
#include "engine/core/Backend.h"

// OpenGL ES stays behind this header: programs that link engine_gles2 see
// only these declarations.
namespace engine {

class Gles2FontRasteriser;

// OpenGL ES 2.0 drawing into whatever context is current on the calling
// thread (the host owns it; this backend never makes one). Pictures are
// decoded with libpng (small ones share atlas pages), text rasterised with
// FreeType; quads are batched per texture and clip. Sound and the message
// box are silent here: the seat's host and the desktop runner bring their
// own.
class Gles2Backend : public Backend {
public:
    // What a frame cost, for benchmarks and tests.
    struct FrameStats {
        unsigned drawCalls = 0;
        unsigned textureUploads = 0;
    };

    static Gles2Backend& shared();

    TextureId loadTexture(const std::string& fullPath) override;
    Size textureSize(TextureId texture) const override;
    void setTextureParameters(TextureId texture, bool linearFilter, bool repeatWrap) override;
    void releaseTexture(TextureId texture) override;
    void rebuildDrawingState() override;
    // Forgets every GL object without touching GL, as when the context is
    // gone for good (the runner closing); the textures keep what makes
    // them again.
    void forgetDrawingState();

    TextureId renderText(const std::string& utf8, const std::string& fontName, float fontSize) override;
    Size measureText(const std::string& utf8, const std::string& fontName, float fontSize) override;
    // The font file a name resolves to: an existing path, a file found
    // through the search paths, or the fallback font.
    std::string resolveFont(const std::string& fontName);

    void beginFrame(Size designSize, Rect viewport, Color4B clearColor) override;
    void drawQuad(const QuadCommand& quad) override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;
    // The last finished frame, RGBA rows from the top.
    bool readFrame(PixelImage& image);
    const FrameStats& lastFrameStats() const { return mLastStats; }
    // Waits until the GL has drawn all it was asked to, as presenting a
    // frame does; for timing frames.
    void finish();
    // A PNG file decoded, for checking written screenshots.
    static bool readImageFile(const std::string& path, PixelImage& image);

    SoundId playEffect(const std::string& fullPath, bool loop) override;
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}
    void playMusic(const std::string& fullPath, bool loop) override;
    void pauseMusic() override { mMusicPlaying = false; }
    void resumeMusic() override { mMusicPlaying = mMusicStarted; }
    void stopMusic() override;
    bool isMusicPlaying() const override { return mMusicPlaying; }
    void setMusicVolume(float) override {}

    void showMessageBox(const std::string& message, const std::string& title) override;

private:
    struct Texture {
        unsigned glName = 0;  // 0 while it has no GL texture (no context, or it failed)
        int page = -1;        // the atlas page it lies on, or -1 for a texture of its own
        int atlasX = 0;       // its top-left on the page
        int atlasY = 0;
        Size size;
        std::string path;  // empty for rendered text
        std::string text;
        std::string font;
        float fontSize = 0;
        bool linearFilter = true;
        bool repeatWrap = false;
    };

    Gles2Backend();
    ~Gles2Backend() override;

    // GL state: the program, its buffers and the limits, made on first use
    // in the current context.
    bool ensureGlState();
    void createTexture(Texture& texture);
    bool upload(Texture& texture, const PixelImage& pixels);
    void applyParameters(const Texture& texture);
    // Small pictures share atlas pages of one filtering each; false when the
    // picture is not for a page or no page has room.
    bool uploadToPage(Texture& texture, const PixelImage& pixels);
    // Gives its region back, or deletes its own texture.
    void dropTexture(Texture& texture);
    void setFiltering(unsigned glName, bool linearFilter);
    // Drawing.
    // Draws the frame's pending batches.
    void flushBatches();
    // Debug builds log GL errors after each batch.
    void checkGlErrors(const char* where);
    // Text.
    bool rasteriseText(const Texture& texture, PixelImage& pixels);

    std::map<TextureId, Texture> mTextures;
    TextureId mNextTexture = 1;

    bool mGlReady = false;
    bool mGlUnavailableLogged = false;
    bool mProgramFailed = false;
    Gles2Program mProgram;
    int mMaxTextureSize = 0;
    unsigned mWhiteTexture = 0;
    struct Page {
        unsigned glName = 0;  // 0 once deleted, for reuse
        AtlasPage layout;
        bool linearFilter = true;
    };
    std::vector<Page> mPages;

    // The frame being drawn and its pending batches.
    PixelMapping mMapping;
    int mTargetWidth = 0;
    int mTargetHeight = 0;
    bool mInFrame = false;
    bool mHasFrame = false;
    QuadBatches mBatches;
    FrameStats mStats;
    FrameStats mLastStats;
    std::vector<uint8_t> mReadBuffer;

    std::unique_ptr<Gles2FontRasteriser> mFonts;
    FontLocator mFontLocator;
    std::map<std::string, std::string> mFontPaths;

    bool mMusicStarted = false;
    bool mMusicPlaying = false;
    bool mAudioLogged = false;
};

}  // namespace engine
