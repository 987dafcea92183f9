#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backend/FontFiles.h"
#include "engine/backend/gles2/Gles2Backend.h"
#include "engine/backend/gles2/PngFile.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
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

void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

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
    // One texture and two clips: the quads after the clipped one overlap
    // nothing of it and join the first batch.
    EXPECT_EQ(backend().lastFrameStats().drawCalls, 2u);
    EXPECT_EQ(backend().lastFrameStats().textureUploads, 0u);

    texture = loadQuadrants();
    backend().setTextureParameters(texture, false, true);
    drawRepeatScene(backend(), texture);
    expectRepeatScene(frame());
    EXPECT_EQ(backend().lastFrameStats().drawCalls, 1u) << "the copies of a repeating texture share a batch";
}

// Quads of two textures in turn: those apart share a batch per texture,
// one that lies over a quad of the other texture keeps its place on top.
TEST_F(Gles2BackendTest, BatchesEachTextureOnceWhereDrawingOrderAllowsIt) {
    const TextureId sheet = loadQuadrants();
    backend().beginFrame(kDesign, kViewport, kClear);
    for (int column = 0; column < 4; ++column) {
        const float x = 5 + column * 20;
        backend().drawQuad(quad(sheet, kRed, Rect(x, 60, 10, 10)));
        backend().drawQuad(quad(0, Rect(), Rect(x + 10, 60, 10, 10), kBluePixel));
    }
    backend().endFrame();
    PixelImage image = frame();
    EXPECT_EQ(backend().lastFrameStats().drawCalls, 2u);
    for (int column = 0; column < 4; ++column) {
        EXPECT_TRUE(near(atDesign(image, 10 + column * 20.0f, 65), kRedPixel)) << column;
        EXPECT_TRUE(near(atDesign(image, 20 + column * 20.0f, 65), kBluePixel)) << column;
    }

    backend().beginFrame(kDesign, kViewport, kClear);
    backend().drawQuad(quad(sheet, kRed, Rect(10, 10, 40, 40)));
    backend().drawQuad(quad(0, Rect(), Rect(20, 20, 40, 40), kBluePixel));
    backend().drawQuad(quad(sheet, kWhite, Rect(30, 30, 40, 40)));
    backend().drawQuad(quad(sheet, kRed, Rect(80, 80, 10, 10)));
    backend().endFrame();
    image = frame();
    EXPECT_EQ(backend().lastFrameStats().drawCalls, 3u);
    EXPECT_TRUE(near(atDesign(image, 15, 15), kRedPixel));
    EXPECT_TRUE(near(atDesign(image, 25, 25), kBluePixel)) << "over the first";
    EXPECT_TRUE(near(atDesign(image, 45, 45), kWhitePixel)) << "over the second";
    EXPECT_TRUE(near(atDesign(image, 85, 85), kRedPixel));
}

// Small pictures share a page; filtering at a picture's edge must see its
// own edge, not the picture beside it.
TEST_F(Gles2BackendTest, PicturesSharingAPageDoNotBleedIntoEachOther) {
    const TextureId first = load(kFixtures + "quadrants.png");
    const TextureId second = load(kFixtures + "quadrants.png");
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    backend().beginFrame(kDesign, kViewport, kClear);
    backend().drawQuad(quad(first, kWhole, Rect(0, 0, 50, 100)));
    backend().drawQuad(quad(second, kWhole, Rect(50, 0, 50, 100)));
    backend().endFrame();
    EXPECT_EQ(backend().lastFrameStats().drawCalls, 1u) << "one page";
    const PixelImage image = frame();
    // The first's right column is green over white; the second's left
    // column, beside it on the page, red over blue.
    const int right = 100 + 99;
    EXPECT_TRUE(near(image.at(right, 5), kGreenPixel)) << "top right";
    EXPECT_TRUE(near(image.at(right, 195), kWhitePixel)) << "bottom right";
    EXPECT_TRUE(near(image.at(100, 5), kRedPixel)) << "top left";
    EXPECT_TRUE(near(image.at(100 + 100, 195), kBluePixel)) << "the second's bottom left";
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
    const std::vector<std::string> saved = FileUtils::shared().getSearchPaths();
    FileUtils::shared().setSearchPaths({TINTPOOL_ASSETS});
    const std::string shipped = std::string(TINTPOOL_ASSETS) + "/" + kFallbackFontFile;
    EXPECT_EQ(backend().resolveFont("Arial"), shipped) << "the assets' stand-in";
    EXPECT_EQ(backend().resolveFont(kFallbackFontFile), shipped);
    FileUtils::shared().setSearchPaths(saved);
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
    ASSERT_TRUE(png::writeFile(tooWide, wide, error)) << error;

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
    writeBytes(truncatedFont, readBytes(std::string(TINTPOOL_ASSETS) + "/" + kFallbackFontFile).substr(0, 2000));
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

// A failing GL call, here one the host left behind before each frame, is
// reported once and the frames still draw.
TEST_F(Gles2BackendTest, DebugBuildsReportAFailedGlCallOnce) {
#ifdef NDEBUG
    GTEST_SKIP() << "GL errors are looked for in debug builds only";
#endif
    const TextureId texture = loadQuadrants();
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        glEnable(0x7fff);  // no such capability: GL_INVALID_ENUM
        drawKnownScene(backend(), texture);
    }
    expectKnownScene(frame());
    EXPECT_EQ(log.count("GL error 0x0500"), 1);
}

TEST_F(Gles2BackendTest, WithoutAContextNothingIsDrawnSaidOnceAndPicturesWaitForOne) {
    TextureId texture = loadQuadrants();
    drawKnownScene(backend(), texture);
    mContext.releaseCurrent();
    backend().forgetDrawingState();
    LogCapture log;
    for (int i = 0; i < 3; ++i) drawKnownScene(backend(), texture);
    EXPECT_EQ(log.count("no GL context is current"), 1);
    PixelImage image;
    EXPECT_FALSE(backend().readFrame(image));
    // A picture loaded meanwhile knows its size; it and the others become
    // textures with the first frame in a current context.
    const TextureId later = loadQuadrants();
    EXPECT_EQ(backend().textureSize(later), Size(4, 4));
    ASSERT_TRUE(mContext.makeCurrent());
    drawKnownScene(backend(), texture);
    expectKnownScene(frame());
    drawKnownScene(backend(), later);
    expectKnownScene(frame());
}

}  // namespace
}  // namespace engine
