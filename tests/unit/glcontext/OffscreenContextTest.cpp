#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "glcontext/OffscreenContext.h"

namespace {

class OffscreenContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glcontext::OffscreenContext::displayAvailable()) GTEST_SKIP() << "no display-less EGL display here";
    }

    // The centre pixel after clearing to the given colour.
    static std::vector<uint8_t> clearAndRead(float r, float g, float b, int width, int height) {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        std::vector<uint8_t> pixel(4);
        glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }
};

// With a pbuffer, and with the framebuffer object a surfaceless context
// draws into.
class OffscreenContextSurfaceTest : public OffscreenContextTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        OffscreenContextTest::SetUp();
        if (GetParam()) ::setenv("GLCONTEXT_SURFACELESS", "1", 1);
    }
    void TearDown() override { ::unsetenv("GLCONTEXT_SURFACELESS"); }
};

TEST_P(OffscreenContextSurfaceTest, DrawsAndReadsBackAgainAfterBeingMadeAnew) {
    glcontext::OffscreenContext context;
    ASSERT_TRUE(context.create(64, 48));
    EXPECT_TRUE(context.valid());
    EXPECT_EQ(clearAndRead(1, 0, 0, 64, 48), (std::vector<uint8_t>{255, 0, 0, 255}));
    if (GetParam()) {
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        EXPECT_NE(framebuffer, 0) << "drawn into the framebuffer object";
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 48);

    context.destroy();
    EXPECT_FALSE(context.valid());
    ASSERT_TRUE(context.create(32, 32));
    EXPECT_EQ(clearAndRead(0, 0, 1, 32, 32), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Surfaces, OffscreenContextSurfaceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "FramebufferObject" : "Pbuffer";
                         });

TEST_F(OffscreenContextTest, TwoContextsKeepTheirOwnPictures) {
    glcontext::OffscreenContext first, second;
    ASSERT_TRUE(first.create(16, 16));
    clearAndRead(0, 1, 0, 16, 16);
    ASSERT_TRUE(second.create(16, 16));
    clearAndRead(1, 1, 1, 16, 16);
    // Closing the second leaves the first's display working.
    second.destroy();
    ASSERT_TRUE(first.makeCurrent());
    std::vector<uint8_t> pixel(4);
    glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel, (std::vector<uint8_t>{0, 255, 0, 255}));
}

TEST_F(OffscreenContextTest, RefusesAnEmptySize) {
    glcontext::OffscreenContext context;
    EXPECT_FALSE(context.create(0, 10));
    EXPECT_FALSE(context.valid());
    EXPECT_FALSE(context.makeCurrent());
}

}  // namespace
