#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "support/QuadScene.h"

namespace engine {
namespace {

using namespace scene;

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
    std::string path =
        ::testing::TempDir() + "sdl_shot_" + std::to_string(::getpid()) + (offscreen() ? "_off" : "_window") + ".png";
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
    scene::drawRepeatScene(backend(), texture);
    PixelImage frame;
    ASSERT_TRUE(backend().readFrame(frame));
    scene::expectRepeatScene(frame);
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
