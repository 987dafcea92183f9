#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/backend/FontFiles.h"
#include "engine/backend/gles2/Gles2Backend.h"
#include "engine/backend/gles2/PngFile.h"
#include "engine/core/Log.h"
#include "glcontext/OffscreenContext.h"
#include "support/QuadScene.h"

namespace engine {
namespace {

using namespace scene;

// Log lines of one priority and tag that mention a text.
class LogCapture {
public:
    LogCapture() {
        setLogSink([this](const LogLine& line) { mLines.push_back(line); });
    }
    ~LogCapture() { setLogSink(nullptr); }
    int count(const std::string& text) const {
        int found = 0;
        for (const LogLine& line : mLines)
            if (line.text.find(text) != std::string::npos) ++found;
        return found;
    }

private:
    std::vector<LogLine> mLines;
};

std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "gles2_" + std::to_string(::getpid()) + "_" + name;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Gles2BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glcontext::OffscreenContext::displayAvailable()) GTEST_SKIP() << "no display-less EGL display here";
        ASSERT_TRUE(mContext.create(kFrameWidth, kFrameHeight));
        backend().rebuildDrawingState();
    }
    void TearDown() override {
        for (TextureId id : mTextures) backend().releaseTexture(id);
        mContext.destroy();
        backend().forgetDrawingState();
    }

    static Gles2Backend& backend() { return Gles2Backend::shared(); }

    TextureId load(const std::string& path) {
        TextureId id = backend().loadTexture(path);
        if (id) mTextures.push_back(id);
        return id;
    }
    TextureId loadQuadrants() {
        TextureId id = load(kFixtures + "quadrants.png");
        backend().setTextureParameters(id, false, false);
        return id;
    }
    PixelImage frame() {
        PixelImage image;
        EXPECT_TRUE(backend().readFrame(image));
        return image;
    }

    glcontext::OffscreenContext mContext;
    std::vector<TextureId> mTextures;
};

TEST_F(Gles2BackendTest, DrawsQuadsWhereTheDesignPutsThemInFewDrawCalls) {
    TextureId texture = loadQuadrants();
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(backend().textureSize(texture), Size(4, 4));
    drawKnownScene(backend(), texture);
    expectKnownScene(frame());
    // One texture: a new batch only where the clip changes (clipped quad in,
    // and out again).
    EXPECT_EQ(backend().lastFrameStats().drawCalls, 3u);
    EXPECT_EQ(backend().lastFrameStats().textureUploads, 0u);

    texture = loadQuadrants();
    backend().setTextureParameters(texture, false, true);
    drawRepeatScene(backend(), texture);
    expectRepeatScene(frame());
    EXPECT_EQ(backend().lastFrameStats().drawCalls, 1u) << "the copies of a repeating texture share a batch";
}

TEST_F(Gles2BackendTest, ScreenshotIsAPngOfTheLastFrame) {
    const std::string path = tempPath("shot.png");
    std::remove(path.c_str());
    drawKnownScene(backend(), loadQuadrants());
    ASSERT_TRUE(backend().saveScreenshot(path));
    PixelImage shot;
    ASSERT_TRUE(Gles2Backend::readImageFile(path, shot));
    expectKnownScene(shot);
    std::remove(path.c_str());
    EXPECT_FALSE(backend().saveScreenshot("/nonexistent-folder/shot.png"));
}

TEST_F(Gles2BackendTest, RendersTextWhiteAtItsMeasuredSizeInTheFontSdlWouldUse) {
    EXPECT_EQ(backend().resolveFont("Arial"), kFallbackFontFile);
    EXPECT_EQ(backend().resolveFont(kFallbackFontFile), kFallbackFontFile);
    const Size measured = backend().measureText("Tintpool", "Arial", 24);
    EXPECT_GT(measured.width, 40);
    EXPECT_GE(measured.height, 24);
    TextureId text = backend().renderText("Tintpool", "Arial", 24);
    ASSERT_NE(text, 0u);
    mTextures.push_back(text);
    EXPECT_EQ(backend().textureSize(text), measured);
    EXPECT_EQ(backend().renderText("", "Arial", 24), 0u);

    backend().beginFrame(kDesign, kViewport, Color4B(0, 0, 80, 255));
    backend().drawQuad(quad(text, Rect(), Rect(0, 0, measured.width / 2, measured.height / 2)));
    backend().endFrame();
    PixelImage image = frame();
    int lit = 0, background = 0;
    for (int y = kFrameHeight - static_cast<int>(measured.height); y < kFrameHeight; ++y)
        for (int x = 100; x < 100 + static_cast<int>(measured.width); ++x) {
            Color4B pixel = image.at(x, y);
            if (pixel.r > 200 && pixel.g > 200 && pixel.b > 200) ++lit;
            if (pixel.r == 0 && pixel.b == 80) ++background;
        }
    EXPECT_GT(lit, 20) << "glyph pixels";
    EXPECT_GT(background, 20) << "space between glyphs";
}

// The context is destroyed and a new one made, as when the seat's surface
// goes away; the new context hands out the same object names again, so
// nothing of the old one may be deleted or reused.
TEST_F(Gles2BackendTest, RebuildsEveryObjectAfterTheContextIsLost) {
    TextureId texture = loadQuadrants();
    TextureId text = backend().renderText("Tintpool", "Arial", 24);
    mTextures.push_back(text);
    const Size textSize = backend().textureSize(text);
    auto draw = [&] {
        drawKnownScene(backend(), texture);
        PixelImage scene = frame();
        backend().beginFrame(kDesign, kViewport, kClear);
        backend().drawQuad(quad(text, Rect(), Rect(0, 0, textSize.width / 2, textSize.height / 2)));
        backend().endFrame();
        return std::make_pair(scene, frame());
    };
    const auto before = draw();

    mContext.destroy();
    ASSERT_TRUE(mContext.create(kFrameWidth, kFrameHeight));
    backend().rebuildDrawingState();
    const auto after = draw();
    expectKnownScene(after.first);
    EXPECT_TRUE(before.first.pixels == after.first.pixels) << "the scene";
    EXPECT_TRUE(before.second.pixels == after.second.pixels) << "the text";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // A context that was not lost: the old objects are freed, the picture
    // is the same.
    backend().rebuildDrawingState();
    EXPECT_TRUE(draw().first.pixels == before.first.pixels);
}

TEST_F(Gles2BackendTest, BadPicturesAndFontsAreLoggedOnceAndDrawnWithout) {
    LogCapture log;
    const std::string quadrants = readBytes(kFixtures + "quadrants.png");
    ASSERT_GT(quadrants.size(), 60u);
    const std::string broken = tempPath("broken.png");
    writeBytes(broken, quadrants.substr(0, 45));  // the header, then nothing
    const std::string notPng = tempPath("text.png");
    writeBytes(notPng, "not a picture at all");

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    PixelImage wide;
    wide.width = maxSize + 1;
    wide.height = 1;
    wide.pixels.assign(static_cast<size_t>(wide.width), Color4B(255, 0, 0, 255));
    const std::string tooWide = tempPath("wide.png");
    std::string error;
    ASSERT_TRUE(png::write(tooWide, wide, error)) << error;

    // A picture whose data breaks off keeps its size and is drawn without
    // its picture; one that is no PNG at all is refused.
    TextureId brokenId = load(broken);
    ASSERT_NE(brokenId, 0u);
    EXPECT_EQ(backend().textureSize(brokenId), Size(4, 4));
    EXPECT_EQ(load(notPng), 0u);
    TextureId wideId = load(tooWide);
    ASSERT_NE(wideId, 0u);
    EXPECT_EQ(backend().textureSize(wideId), Size(static_cast<float>(maxSize + 1), 1));

    const std::string truncatedFont = tempPath("truncated.ttf");
    writeBytes(truncatedFont, readBytes(kFallbackFontFile).substr(0, 2000));
    EXPECT_EQ(backend().renderText("Tintpool", truncatedFont, 24), 0u);
    EXPECT_EQ(backend().renderText("Tintpool", truncatedFont, 24), 0u);
    EXPECT_EQ(backend().measureText("Tintpool", truncatedFont, 24), Size());

    TextureId good = loadQuadrants();
    for (int i = 0; i < 3; ++i) {
        backend().beginFrame(kDesign, kViewport, kClear);
        backend().drawQuad(quad(brokenId, kWhole, Rect(0, 0, 100, 100)));
        backend().drawQuad(quad(wideId, Rect(), Rect(0, 0, 100, 100)));
        backend().drawQuad(quad(good, kRed, Rect(10, 70, 20, 20)));
        backend().endFrame();
    }
    PixelImage image = frame();
    EXPECT_TRUE(near(atDesign(image, 50, 50), kClear)) << "nothing of the broken pictures";
    EXPECT_TRUE(near(atDesign(image, 20, 80), kRedPixel)) << "the good one still drawn";

    EXPECT_EQ(log.count("cannot decode picture " + broken), 1);
    EXPECT_EQ(log.count("cannot read picture " + notPng), 1);
    EXPECT_EQ(log.count("past the"), 1);
    EXPECT_EQ(log.count("cannot open font " + truncatedFont), 1);
    EXPECT_EQ(log.count("GL error"), 0);
    for (const std::string& path : {broken, notPng, tooWide, truncatedFont}) std::remove(path.c_str());
}

TEST_F(Gles2BackendTest, WithoutAContextNothingIsDrawnAndItSaysSoOnce) {
    TextureId texture = loadQuadrants();
    drawKnownScene(backend(), texture);
    mContext.releaseCurrent();
    backend().forgetDrawingState();
    LogCapture log;
    for (int i = 0; i < 3; ++i) drawKnownScene(backend(), texture);
    EXPECT_EQ(log.count("no GL context is current"), 1);
    PixelImage image;
    EXPECT_FALSE(backend().readFrame(image));
    // Drawing resumes once a context is current again.
    ASSERT_TRUE(mContext.makeCurrent());
    backend().rebuildDrawingState();
    drawKnownScene(backend(), texture);
    expectKnownScene(frame());
}

}  // namespace
}  // namespace engine
