#include <gtest/gtest.h>

#include "engine/core/DrawContext.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "unit/engine/render/RenderTest.h"

namespace {

using namespace engine;

constexpr int kTag = 7;

struct Corners {
    Vec2 bl, br, tl, tr;
};

void expectCorners(const QuadCommand& quad, const Corners& expected) {
    EXPECT_EQ(quad.corners[0], expected.bl);
    EXPECT_EQ(quad.corners[1], expected.br);
    EXPECT_EQ(quad.corners[2], expected.tl);
    EXPECT_EQ(quad.corners[3], expected.tr);
}

// The rectangle a quad covers on screen, for quads that are not mirrored.
Rect placed(const QuadCommand& quad) {
    return Rect(quad.corners[0], Size(quad.corners[3].x - quad.corners[0].x, quad.corners[3].y - quad.corners[0].y));
}

class SpriteTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheets/sheet2.plist"));
    }

    // Adds the node to the scene and draws one frame.
    void show(Node* node) {
        node->setTag(kTag);
        mScene->addChild(node);
        runFrames(1);
    }
};

TEST_F(SpriteTest, QuadCornersFollowAnchorPositionAndScale) {
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY;
        Corners expected;
    };
    // plain.png is 16 x 16; the sprite sits at (100, 50).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, 1, 1, {{92, 42}, {108, 42}, {92, 58}, {108, 58}}},
        {"bottom-left anchor", {0, 0}, 1, 1, {{100, 50}, {116, 50}, {100, 66}, {116, 66}}},
        {"top-left anchor", {0, 1}, 1, 1, {{100, 34}, {116, 34}, {100, 50}, {116, 50}}},
        {"doubled", {0.5f, 0.5f}, 2, 2, {{84, 34}, {116, 34}, {84, 66}, {116, 66}}},
        {"mirrored horizontally", {0.5f, 0.5f}, -1, 1, {{108, 42}, {92, 42}, {108, 58}, {92, 58}}},
        {"mirrored vertically", {0.5f, 0.5f}, 1, -1, {{92, 58}, {108, 58}, {92, 42}, {108, 42}}},
        {"mirrored at a corner anchor", {0, 0}, -1, 1, {{100, 50}, {84, 50}, {100, 66}, {84, 66}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(100, 50);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        show(sprite);
        std::vector<QuadCommand> drawn = quadsOf(kTag);
        ASSERT_EQ(drawn.size(), 1u);
        expectCorners(drawn[0], c.expected);
        EXPECT_EQ(drawn[0].source, Rect(0, 0, 16, 16));
        // Mirroring is only in the transform: the content size stays.
        EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
        sprite->removeFromParent();
    }
}

TEST_F(SpriteTest, TrimmedFrameKeepsItsOriginalSizeAndPlace) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 12));
    sprite->setAnchorPoint(Vec2(0, 0));
    show(sprite);
    std::vector<QuadCommand> drawn = quadsOf(kTag);
    ASSERT_EQ(drawn.size(), 1u);
    // 10 x 6 inside 20 x 12, its centre 2 right of and 1 below the middle.
    EXPECT_EQ(placed(drawn[0]), Rect(7, 2, 10, 6));
    EXPECT_EQ(drawn[0].source, Rect(16, 0, 10, 6));
}

TEST_F(SpriteTest, RotatedFrameIsDrawnUprightFromItsStoredRegion) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(Vec2(0, 0));
    show(sprite);
    std::vector<QuadCommand> drawn = quadsOf(kTag);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].sourceRotated);
    EXPECT_EQ(drawn[0].source, Rect(32, 0, 12, 8));
    EXPECT_EQ(placed(drawn[0]), Rect(0, 0, 8, 12));
}

TEST_F(SpriteTest, QuadCarriesTextureColourOpacityAndClip) {
    Node* parent = Node::create();
    parent->setOpacity(128);
    parent->setPosition(10, 20);
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    sprite->setColor(Color3B(10, 20, 30));
    sprite->setOpacity(128);
    sprite->setTag(kTag);
    parent->addChild(sprite);

    DrawContext context;
    context.backend = &backend();
    context.clipped = true;
    context.clip = Rect(1, 2, 3, 4);
    backend().beginFrame(Size(1280, 720), Rect(0, 0, 1280, 720), Color4B());
    parent->visit(context, AffineTransform(), 255);
    backend().endFrame();

    ASSERT_EQ(quads().size(), 1u);
    const QuadCommand& quad = quads()[0];
    EXPECT_EQ(quad.texture, sprite->getTexture()->getName());
    EXPECT_EQ(quad.color, Color4B(10, 20, 30, 64));
    EXPECT_TRUE(quad.clipped);
    EXPECT_EQ(quad.clip, Rect(1, 2, 3, 4));
    EXPECT_EQ(quad.nodeTag, kTag);
    // The parent's position carries through to the corners.
    EXPECT_EQ(quad.corners[0], Vec2(2, 12));
}

TEST_F(SpriteTest, PictureFileSpriteShowsTheWholePicture) {
    Sprite* sprite = Sprite::create("pictures/picture.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    show(sprite);
    std::vector<QuadCommand> drawn = quadsOf(kTag);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].source, Rect(0, 0, 20, 10));

    Sprite* part = Sprite::create("pictures/picture.png", Rect(5, 2, 10, 4));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(10, 4));
}

TEST_F(SpriteTest, MissingPicturesAndFramesGiveNoSprite) {
    EXPECT_EQ(Sprite::create("pictures/missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::create("pictures/missing.png"), nullptr);
    EXPECT_TRUE(logged("missing.png"));

    // An empty sprite is a node that draws nothing.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    show(empty);
    EXPECT_TRUE(quadsOf(kTag).empty());
}

TEST_F(SpriteTest, ChangingTheFrameChangesPictureAndSizeOnly) {
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(Vec2(0, 1));
    sprite->setPosition(30, 40);
    sprite->setScaleX(-1);

    ASSERT_TRUE(sprite->initWithSpriteFrame(frames.getSpriteFrameByName("trimmed.png")));
    EXPECT_TRUE(sprite->isFrameDisplayed(frames.getSpriteFrameByName("trimmed.png")));
    EXPECT_FALSE(sprite->isFrameDisplayed(frames.getSpriteFrameByName("plain.png")));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 12));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(sprite->getPosition(), Vec2(30, 40));
    EXPECT_EQ(sprite->getScaleX(), -1);

    // A name not in the cache leaves the sprite as it was.
    sprite->setSpriteFrame(std::string("missing.png"));
    EXPECT_TRUE(sprite->isFrameDisplayed(frames.getSpriteFrameByName("trimmed.png")));
    sprite->setSpriteFrame(std::string("plain.png"));
    EXPECT_EQ(sprite->getSpriteFrame(), frames.getSpriteFrameByName("plain.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
}

class Scale9SpriteTest : public SpriteTest {};

TEST_F(Scale9SpriteTest, DefaultInsetsStretchTheMiddleThird) {
    Scale9Sprite* nine = Scale9Sprite::create("pictures/nine.png");
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getContentSize(), Size(30, 30));
    EXPECT_EQ(nine->getCapInsets(), Rect(10, 10, 10, 10));
    nine->setPreferredSize(Size(120, 40));
    EXPECT_EQ(nine->getContentSize(), Size(120, 40));
    nine->setAnchorPoint(Vec2(0, 0));
    show(nine);

    std::vector<QuadCommand> drawn = quadsOf(kTag);
    ASSERT_EQ(drawn.size(), 9u);
    // Top row first, left to right; texture rows run from the top.
    const Rect screen[9] = {{0, 30, 10, 10},   {10, 30, 100, 10}, {110, 30, 10, 10}, {0, 10, 10, 20}, {10, 10, 100, 20},
                            {110, 10, 10, 20}, {0, 0, 10, 10},    {10, 0, 100, 10},  {110, 0, 10, 10}};
    const Rect source[9] = {{0, 0, 10, 10},   {10, 0, 10, 10}, {20, 0, 10, 10},  {0, 10, 10, 10}, {10, 10, 10, 10},
                            {20, 10, 10, 10}, {0, 20, 10, 10}, {10, 20, 10, 10}, {20, 20, 10, 10}};
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed(drawn[i]), screen[i]);
        EXPECT_EQ(drawn[i].source, source[i]);
    }
}

TEST_F(Scale9SpriteTest, EmptyOrShrunkCellsAreLeftOut) {
    struct Case {
        const char* name;
        Rect insets;
        Size size;
        size_t quads;
        Rect firstOnScreen;
    };
    const Case cases[] = {
        // No side columns: only the middle column of three rows.
        {"full-width centre", {0, 10, 30, 10}, {90, 60}, 3, {0, 50, 90, 10}},
        // Smaller than its corners: four corners at half size, no middle.
        {"smaller than corners", {}, {10, 10}, 4, {0, 5, 5, 5}},
        {"same as the picture", {}, {30, 30}, 9, {0, 20, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scale9Sprite* nine = Scale9Sprite::create("pictures/nine.png", c.insets);
        ASSERT_NE(nine, nullptr);
        nine->setContentSize(c.size);
        nine->setAnchorPoint(Vec2(0, 0));
        show(nine);
        std::vector<QuadCommand> drawn = quadsOf(kTag);
        ASSERT_EQ(drawn.size(), c.quads);
        EXPECT_EQ(placed(drawn[0]), c.firstOnScreen);
        nine->removeFromParent();
    }
}

TEST_F(Scale9SpriteTest, RotatedFrameIsSlicedInItsStoredRegion) {
    // turned.png: 8 x 12 upright, stored on its side at (32, 0) as 12 x 8.
    Scale9Sprite* nine = Scale9Sprite::createWithSpriteFrameName("turned.png", Rect(2, 3, 4, 6));
    ASSERT_NE(nine, nullptr);
    nine->setAnchorPoint(Vec2(0, 0));
    show(nine);
    std::vector<QuadCommand> drawn = quadsOf(kTag);
    ASSERT_EQ(drawn.size(), 9u);
    for (const QuadCommand& quad : drawn) EXPECT_TRUE(quad.sourceRotated);
    // The picture's top-left cell (2 x 3) lies at the region's top-right.
    EXPECT_EQ(drawn[0].source, Rect(41, 0, 3, 2));
    EXPECT_EQ(placed(drawn[0]), Rect(0, 9, 2, 3));
    // Its bottom-right cell (2 x 3) at the region's bottom-left.
    EXPECT_EQ(drawn[8].source, Rect(32, 6, 3, 2));
    EXPECT_EQ(placed(drawn[8]), Rect(6, 0, 2, 3));
}

}  // namespace
