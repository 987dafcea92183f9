#pragma once

// One scene both drawing backends are checked against: where quads land,
// mirrored, rotated, clipped, tinted, half transparent and tiled, on a
// letterboxed frame.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/backend/PixelImage.h"
#include "engine/core/Backend.h"

namespace engine {
namespace scene {

inline const std::string kFixtures = std::string(TINTPOOL_FIXTURES) + "/engine_sdl/";

// 4 x 4 texels: red and green on top, blue and white below.
inline const Rect kRed(0, 0, 2, 2);
inline const Rect kWhite(2, 2, 2, 2);
inline const Rect kWhole(0, 0, 4, 4);

inline const Color4B kClear(40, 40, 40, 255);
inline const Color4B kBlack(0, 0, 0, 255);
inline const Color4B kRedPixel(255, 0, 0, 255);
inline const Color4B kGreenPixel(0, 255, 0, 255);
inline const Color4B kBluePixel(0, 0, 255, 255);
inline const Color4B kWhitePixel(255, 255, 255, 255);

// A 100 x 100 design shown on a 400 x 200 frame: scale 2, bars of 100
// pixels left and right.
constexpr int kFrameWidth = 400;
constexpr int kFrameHeight = 200;
inline const Size kDesign(100, 100);
inline const Rect kViewport(100, 0, 200, 200);

inline QuadCommand quad(TextureId texture, const Rect& source, const Rect& at, Color4B color = Color4B()) {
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
inline Color4B atDesign(const PixelImage& image, float x, float y) {
    return image.at(static_cast<int>(100 + 2 * x), static_cast<int>(kFrameHeight - 2 * y));
}

inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") wanted ("
               << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

// Every quad of one frame: plain, mirrored, rotated, clipped, tinted and
// overlapping, inside letterbox bars.
inline void drawKnownScene(Backend& sdl, TextureId texture) {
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

inline void expectKnownScene(const PixelImage& image) {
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

// Two copies across and two down over 40 x 40 of a repeating texture:
// each quadrant is 10 x 10.
inline void drawRepeatScene(Backend& backend, TextureId texture) {
    backend.beginFrame(kDesign, kViewport, kClear);
    backend.drawQuad(quad(texture, Rect(0, 0, 8, 8), Rect(10, 10, 40, 40)));
    backend.endFrame();
}

inline void expectRepeatScene(const PixelImage& frame) {
    const struct {
        float x, y;
        Color4B colour;
    } expected[] = {
        {15, 45, kRedPixel},   {25, 45, kGreenPixel}, {35, 45, kRedPixel},
        {45, 45, kGreenPixel}, {15, 35, kBluePixel},  {25, 35, kWhitePixel},
        {15, 25, kRedPixel},   {45, 15, kWhitePixel}, {55, 25, kClear},
    };
    for (const auto& point : expected)
        EXPECT_TRUE(near(atDesign(frame, point.x, point.y), point.colour)) << point.x << ", " << point.y;
}

}  // namespace scene
}  // namespace engine
