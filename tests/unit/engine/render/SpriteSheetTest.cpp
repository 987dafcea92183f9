#include <gtest/gtest.h>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "unit/engine/render/RenderTest.h"

namespace {

using namespace engine;
using rendertest::fixture;

class SpriteSheetTest : public rendertest::RenderTest {
protected:
    static SpriteFrameCache& frames() { return SpriteFrameCache::shared(); }
    static std::string pictureOf(const std::string& frameName) {
        SpriteFrame* frame = frames().getSpriteFrameByName(frameName);
        return frame && frame->getTexture() ? frame->getTexture()->getPath() : std::string();
    }
};

TEST_F(SpriteSheetTest, TextureCacheSharesOneTexturePerFile) {
    size_t before = backend().textureCount();
    Texture2D* first = TextureCache::shared().addImage("pictures/picture.png");
    ASSERT_NE(first, nullptr);
    // The same file by its full path is the same texture.
    EXPECT_EQ(TextureCache::shared().addImage(fixture("pictures/picture.png")), first);
    EXPECT_EQ(TextureCache::shared().addImage("pictures/picture.png"), first);
    EXPECT_EQ(backend().textureCount(), before + 1);
    EXPECT_EQ(first->getPixelSize(), Size(20, 10));
    EXPECT_EQ(TextureCache::shared().getTextureForKey("pictures/picture.png"), first);

    EXPECT_EQ(TextureCache::shared().addImage("pictures/missing.png"), nullptr);
    EXPECT_TRUE(logged("pictures/missing.png"));
}

TEST_F(SpriteSheetTest, UnusedTexturesAreDroppedAndReleasedInTheBackend) {
    TextureCache& cache = TextureCache::shared();
    Texture2D* kept = cache.addImage("pictures/picture.png");
    Texture2D* dropped = cache.addImage("pictures/nine.png");
    ASSERT_TRUE(kept && dropped);
    TextureId droppedId = dropped->getName();
    RefPtr<Texture2D> holder(kept);

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey("pictures/picture.png"), kept);
    EXPECT_EQ(backend().texture(droppedId), nullptr);
    EXPECT_NE(backend().texture(kept->getName()), nullptr);
}

TEST_F(SpriteSheetTest, ParametersReachTheBackendAndSurviveAReload) {
    Texture2D* texture = TextureCache::shared().addImage("pictures/picture.png");
    ASSERT_NE(texture, nullptr);
    texture->setLinearFilter(false);
    texture->setRepeatWrap(true);
    const HeadlessBackend::Texture* record = backend().texture(texture->getName());
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->linearFilter);
    EXPECT_TRUE(record->repeatWrap);

    // A rebuilt context comes back with default parameters; the cache sets
    // them again.
    backend().setTextureParameters(texture->getName(), true, false);
    unsigned reloads = backend().rebuildCount();
    TextureCache::shared().rebuildDrawingState();
    EXPECT_EQ(backend().rebuildCount(), reloads + 1);
    EXPECT_FALSE(record->linearFilter);
    EXPECT_TRUE(record->repeatWrap);
}

TEST_F(SpriteSheetTest, FormatTwoFramesKeepTrimAndRotation) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheets/sheet2.plist"));
    EXPECT_TRUE(frames().isSpriteFramesWithFileLoaded("sheets/sheet2.plist"));

    SpriteFrame* trimmed = frames().getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getRectInPixels(), Rect(16, 0, 10, 6));
    EXPECT_EQ(trimmed->getOffsetInPixels(), Vec2(2, -1));
    EXPECT_EQ(trimmed->getOriginalSizeInPixels(), Size(20, 12));
    EXPECT_FALSE(trimmed->isRotated());

    SpriteFrame* turned = frames().getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getRectInPixels(), Rect(32, 0, 8, 12));
    // Stored on its side: 12 wide and 8 high in the texture.
    EXPECT_EQ(turned->textureRegion(), Rect(32, 0, 12, 8));

    // The picture the metadata names, beside the sheet.
    EXPECT_EQ(pictureOf("plain.png"), fixture("sheets/atlas.png"));
    EXPECT_EQ(trimmed->getTexture(), turned->getTexture());
}

TEST_F(SpriteSheetTest, FormatThreeFramesWithAliasesAndTheRealPictureName) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheets/sheet3.plist"));
    SpriteFrame* gem = frames().getSpriteFrameByName("gem.png");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->getRectInPixels(), Rect(4, 2, 12, 10));
    EXPECT_TRUE(gem->isRotated());
    EXPECT_EQ(gem->getOffsetInPixels(), Vec2(-1, 3));
    EXPECT_EQ(gem->getOriginalSizeInPixels(), Size(14, 18));
    EXPECT_EQ(frames().getSpriteFrameByName("jewel.png"), gem);
    EXPECT_EQ(frames().getSpriteFrameByName("dot.png")->getRectInPixels(), Rect(20, 20, 4, 4));
    // realTextureFileName wins over textureFileName (which does not exist).
    EXPECT_EQ(pictureOf("gem.png"), fixture("sheets/atlas3.png"));
}

TEST_F(SpriteSheetTest, WithoutMetadataThePictureHasTheSheetsName) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheets/bare.plist"));
    EXPECT_EQ(pictureOf("bare_a.png"), fixture("sheets/bare.png"));
}

TEST_F(SpriteSheetTest, UnreadableSheetsAddNothing) {
    struct Case {
        const char* sheet;
        const char* logText;
    };
    const Case cases[] = {
        {"sheets/none.plist", "sheets/none.plist"},
        {"sheets/lost_picture.plist", "nowhere.png"},
        {"pictures/picture.png", "no frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        mLines.clear();
        EXPECT_FALSE(frames().addSpriteFramesWithFile(c.sheet));
        EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded(c.sheet));
        EXPECT_TRUE(logged(c.logText));
    }
    EXPECT_EQ(frames().getSpriteFrameCount(), 0u);
    EXPECT_EQ(frames().getSpriteFrameByName("lost.png"), nullptr);
}

TEST_F(SpriteSheetTest, RemovingASheetsFramesAllowsLoadingItAgain) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheets/sheet2.plist"));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheets/bare.plist"));
    RefPtr<SpriteFrame> held(frames().getSpriteFrameByName("plain.png"));

    frames().removeSpriteFramesFromFile("sheets/sheet2.plist");
    EXPECT_EQ(frames().getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_NE(frames().getSpriteFrameByName("bare_a.png"), nullptr);
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded("sheets/sheet2.plist"));
    // A frame still in use stays whole.
    EXPECT_EQ(held->getRectInPixels(), Rect(0, 0, 16, 16));

    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheets/sheet2.plist"));
    EXPECT_NE(frames().getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_NE(frames().getSpriteFrameByName("plain.png"), held.get());

    frames().removeUnusedSpriteFrames();
    EXPECT_EQ(frames().getSpriteFrameCount(), 0u);
}

}  // namespace
