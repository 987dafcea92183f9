#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/backend/sdl/SdlBackend.h"

namespace engine {
namespace {

const std::string kFixtures = std::string(TINTPOOL_FIXTURES) + "/engine_sdl/";

// 4 x 4 texels: red and green on top, blue and white below.
const Rect kRed(0, 0, 2, 2);
const Rect kWhite(2, 2, 2, 2);
const Rect kWhole(0, 0, 4, 4);

const Color4B kClear(40, 40, 40, 255);
const Color4B kBlack(0, 0, 0, 255);
const Color4B kRedPixel(255, 0, 0, 255);
const Color4B kGreenPixel(0, 255, 0, 255);
const Color4B kBluePixel(0, 0, 255, 255);
const Color4B kWhitePixel(255, 255, 255, 255);

// A 100 x 100 design shown on a 400 x 200 frame: scale 2, bars of 100
// pixels left and right.
constexpr int kFrameWidth = 400;
constexpr int kFrameHeight = 200;
const Size kDesign(100, 100);
const Rect kViewport(100, 0, 200, 200);

QuadCommand quad(TextureId texture, const Rect& source, const Rect& at, Color4B color = Color4B()) {
    QuadCommand q;
    q.texture = texture;
    q.source = source;
    q.corners[0] = Vec2(at.getMinX(), at.getMinY());
    q.corners[1] = Vec2(at.getMaxX(), at.getMinY());
    q.corners[2] = Vec2(at.getMinX(), at.getMaxY());
    q.corners[3] = Vec2(at.getMaxX(), at.getMaxY());
    q.color = color;
    return q;
}

// The frame pixel under a design point.
Color4B atDesign(const PixelImage& image, float x, float y) {
    return image.at(static_cast<int>(100 + 2 * x), static_cast<int>(kFrameHeight - 2 * y));
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << ","
                                             << int(actual.b) << ") wanted (" << int(expected.r) << ","
                                             << int(expected.g) << "," << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

class SdlBackendTest : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void SetUp() override { ASSERT_TRUE(backend().open(kFrameWidth, kFrameHeight, offscreen(), "test")); }
    void TearDown() override { backend().close(); }

    static SdlBackend& backend() { return SdlBackend::shared(); }
    bool offscreen() const { return GetParam(); }

    TextureId loadQuadrants() {
        TextureId id = backend().loadTexture(kFixtures + "quadrants.png");
        backend().setTextureParameters(id, false, false);
        return id;
    }
};

// Every quad of one frame: plain, mirrored, rotated, clipped, tinted and
// overlapping, inside letterbox bars.
void drawKnownScene(SdlBackend& sdl, TextureId texture) {
    sdl.beginFrame(kDesign, kViewport, kClear);
    sdl.drawQuad(quad(texture, kRed, Rect(10, 70, 20, 20)));

    QuadCommand mirrored = quad(texture, kWhole, Rect(50, 50, 40, 40));
    std::swap(mirrored.corners[0], mirrored.corners[1]);
    std::swap(mirrored.corners[2], mirrored.corners[3]);
    sdl.drawQuad(mirrored);

    QuadCommand rotated = quad(texture, kWhole, Rect(50, 5, 40, 40));
    rotated.sourceRotated = true;
    sdl.drawQuad(rotated);

    QuadCommand clipped = quad(texture, kWhole, Rect(10, 5, 30, 30));
    clipped.clipped = true;
    clipped.clip = Rect(10, 5, 15, 30);
    sdl.drawQuad(clipped);

    sdl.drawQuad(quad(texture, kWhite, Rect(10, 45, 30, 15), Color4B(255, 128, 0, 255)));
    sdl.drawQuad(quad(texture, kRed, Rect(25, 45, 15, 15), Color4B(255, 255, 255, 128)));
    // Beyond the design area: the bars stay black.
    sdl.drawQuad(quad(texture, kWhite, Rect(-40, 0, 30, 100)));
    sdl.endFrame();
}

void expectKnownScene(const PixelImage& image) {
    ASSERT_EQ(image.width, kFrameWidth);
    ASSERT_EQ(image.height, kFrameHeight);
    EXPECT_TRUE(near(image.at(50, 100), kBlack)) << "left bar";
    EXPECT_TRUE(near(image.at(350, 100), kBlack)) << "right bar";
    EXPECT_TRUE(near(atDesign(image, 95, 2), kClear)) << "inside the viewport";
    EXPECT_TRUE(near(atDesign(image, 20, 80), kRedPixel)) << "plain";

    EXPECT_TRUE(near(atDesign(image, 60, 80), kGreenPixel)) << "mirrored, top left";
    EXPECT_TRUE(near(atDesign(image, 80, 80), kRedPixel)) << "mirrored, top right";
    EXPECT_TRUE(near(atDesign(image, 60, 60), kWhitePixel)) << "mirrored, bottom left";
    EXPECT_TRUE(near(atDesign(image, 80, 60), kBluePixel)) << "mirrored, bottom right";

    EXPECT_TRUE(near(atDesign(image, 60, 35), kGreenPixel)) << "rotated, top left";
    EXPECT_TRUE(near(atDesign(image, 80, 35), kWhitePixel)) << "rotated, top right";
    EXPECT_TRUE(near(atDesign(image, 60, 15), kRedPixel)) << "rotated, bottom left";
    EXPECT_TRUE(near(atDesign(image, 80, 15), kBluePixel)) << "rotated, bottom right";

    EXPECT_TRUE(near(atDesign(image, 15, 30), kRedPixel)) << "clipped, kept";
    EXPECT_TRUE(near(atDesign(image, 15, 10), kBluePixel)) << "clipped, kept";
    EXPECT_TRUE(near(atDesign(image, 35, 30), kClear)) << "clipped away";
    EXPECT_TRUE(near(atDesign(image, 35, 10), kClear)) << "clipped away";

    EXPECT_TRUE(near(atDesign(image, 17, 52), Color4B(255, 128, 0, 255))) << "tinted";
    EXPECT_TRUE(near(atDesign(image, 33, 52), Color4B(255, 64, 0, 255), 4)) << "half-transparent on top";
}

TEST_P(SdlBackendTest, DrawsQuadsWhereTheDesignPutsThem) {
    TextureId texture = loadQuadrants();
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(backend().textureSize(texture), Size(4, 4));
    drawKnownScene(backend(), texture);
    PixelImage frame;
    ASSERT_TRUE(backend().readFrame(frame));
    expectKnownScene(frame);
}

TEST_P(SdlBackendTest, ScreenshotHoldsTheLastFinishedFrame) {
    std::string path = ::testing::TempDir() + "sdl_shot_" + std::to_string(::getpid()) + (offscreen() ? "_off" : "_window") + ".png";
    std::remove(path.c_str());
    EXPECT_FALSE(backend().saveScreenshot(path)) << "no frame yet";

    drawKnownScene(backend(), loadQuadrants());
    // Read after the frame was presented: a window keeps its own copy.
    ASSERT_TRUE(backend().saveScreenshot(path));
    PixelImage shot;
    ASSERT_TRUE(SdlBackend::readImageFile(path, shot));
    expectKnownScene(shot);
    std::remove(path.c_str());

    EXPECT_FALSE(backend().saveScreenshot("/nonexistent-folder/shot.png"));
}

TEST_P(SdlBackendTest, RepeatingTextureTilesASourceLargerThanItself) {
    TextureId texture = loadQuadrants();
    backend().setTextureParameters(texture, false, true);
    backend().beginFrame(kDesign, kViewport, kClear);
    // Two copies across and two down over 40 x 40: each quadrant is 10 x 10.
    backend().drawQuad(quad(texture, Rect(0, 0, 8, 8), Rect(10, 10, 40, 40)));
    backend().endFrame();
    PixelImage frame;
    ASSERT_TRUE(backend().readFrame(frame));
    const struct {
        float x, y;
        Color4B colour;
    } expected[] = {
        {15, 45, kRedPixel},  {25, 45, kGreenPixel}, {35, 45, kRedPixel},  {45, 45, kGreenPixel},
        {15, 35, kBluePixel}, {25, 35, kWhitePixel}, {15, 25, kRedPixel},  {45, 15, kWhitePixel},
        {55, 25, kClear},
    };
    for (const auto& point : expected)
        EXPECT_TRUE(near(atDesign(frame, point.x, point.y), point.colour)) << point.x << ", " << point.y;
}

TEST_P(SdlBackendTest, TexturesSurviveReloadAndReopen) {
    TextureId texture = loadQuadrants();
    backend().rebuildDrawingState();
    backend().close();
    ASSERT_TRUE(backend().open(kFrameWidth, kFrameHeight, offscreen(), "test"));
    backend().beginFrame(kDesign, kViewport, kClear);
    backend().drawQuad(quad(texture, kRed, Rect(0, 0, 100, 100)));
    backend().endFrame();
    PixelImage frame;
    ASSERT_TRUE(backend().readFrame(frame));
    EXPECT_TRUE(near(atDesign(frame, 50, 50), kRedPixel));

    backend().releaseTexture(texture);
    EXPECT_EQ(backend().textureSize(texture), Size());
    EXPECT_EQ(backend().loadTexture(kFixtures + "missing.png"), 0u);
}

TEST_P(SdlBackendTest, RendersTextWhiteAtItsMeasuredSize) {
    Size measured = backend().measureText("Tintpool", "Arial", 24);
    EXPECT_GT(measured.width, 40);
    EXPECT_GE(measured.height, 24);
    TextureId text = backend().renderText("Tintpool", "Arial", 24);
    ASSERT_NE(text, 0u);
    EXPECT_EQ(backend().textureSize(text), measured);
    EXPECT_EQ(backend().renderText("", "Arial", 24), 0u);

    backend().beginFrame(kDesign, kViewport, Color4B(0, 0, 80, 255));
    backend().drawQuad(quad(text, Rect(), Rect(0, 0, measured.width / 2, measured.height / 2)));
    backend().endFrame();
    PixelImage frame;
    ASSERT_TRUE(backend().readFrame(frame));
    int lit = 0, background = 0;
    for (int y = kFrameHeight - static_cast<int>(measured.height); y < kFrameHeight; ++y)
        for (int x = 100; x < 100 + static_cast<int>(measured.width); ++x) {
            Color4B pixel = frame.at(x, y);
            if (pixel.r > 200 && pixel.g > 200 && pixel.b > 200) ++lit;
            if (pixel.r == 0 && pixel.b == 80) ++background;
        }
    EXPECT_GT(lit, 20) << "glyph pixels";
    EXPECT_GT(background, 20) << "space between glyphs";
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SdlBackendTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Offscreen" : "DummyWindow";
                         });

bool isFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

TEST(SdlFonts, EveryNameResolvesToAnInstalledFile) {
    SdlBackend& sdl = SdlBackend::shared();
    std::string dejavu = sdl.resolveFont("DejaVu Sans");
    ASSERT_TRUE(isFile(dejavu));
    EXPECT_NE(dejavu.find("DejaVuSans"), std::string::npos);
    EXPECT_EQ(sdl.resolveFont(dejavu), dejavu) << "a font file path stands as it is";
    for (const char* name : {"Arial", "Marker Felt", "fonts/Missing Font.ttf", "", "No Such Family 123"})
        EXPECT_TRUE(isFile(sdl.resolveFont(name))) << '"' << name << '"';
    sdl.close();
}

TEST(SdlAudio, PlaysOnTheDummyDeviceAndDegradesWithoutOne) {
    SdlBackend& sdl = SdlBackend::shared();
    std::string blip = kFixtures + "blip.wav";

    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_GE(sdl.playEffect(blip, false), 0);
    EXPECT_TRUE(sdl.isAudioAvailable());
    EXPECT_LT(sdl.playEffect(kFixtures + "missing.wav", false), 0);
    sdl.playMusic(blip, true);
    EXPECT_TRUE(sdl.isMusicPlaying());
    sdl.pauseMusic();
    EXPECT_FALSE(sdl.isMusicPlaying());
    sdl.resumeMusic();
    EXPECT_TRUE(sdl.isMusicPlaying());
    sdl.stopMusic();
    EXPECT_FALSE(sdl.isMusicPlaying());
    sdl.close();

    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_LT(sdl.playEffect(blip, false), 0);
    EXPECT_FALSE(sdl.isAudioAvailable());
    sdl.playMusic(blip, true);
    EXPECT_FALSE(sdl.isMusicPlaying());
    sdl.setEffectsVolume(0.5f);
    sdl.close();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace engine
