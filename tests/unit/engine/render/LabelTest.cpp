#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LabelTTF.h"
#include "unit/engine/render/RenderTest.h"

namespace {

using namespace engine;
using rendertest::fixture;

constexpr int kTag = 9;

// The headless backend measures text at half the size per character and
// 1.25 times the size per line: at size 20, 10 x 25 per character.
class LabelTTFTest : public rendertest::RenderTest {
protected:
    void show(Node* node) {
        node->setTag(kTag);
        mScene->addChild(node);
        runFrames(1);
    }

    std::vector<std::string> drawnTexts() {
        std::vector<std::string> texts;
        for (const QuadCommand& quad : quadsOf(kTag)) {
            const HeadlessBackend::Texture* texture = backend().texture(quad.texture);
            texts.push_back(texture ? texture->text : "<released>");
        }
        return texts;
    }
};

TEST_F(LabelTTFTest, WithoutABoxTheContentIsTheMeasuredText) {
    struct Case {
        const char* text;
        Size size;
        size_t lines;
    };
    const Case cases[] = {
        {"Hello", {50, 25}, 1},
        {"Hi\nThere", {50, 50}, 2},
        {"\nx", {10, 50}, 2},
        {"", {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LabelTTF* label = LabelTTF::create(c.text, "Arial", 20);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.size);
        EXPECT_EQ(label->getLineCount(), c.lines);
    }
    // Lines are centred on the widest by default.
    LabelTTF* label = LabelTTF::create("Hi\nThere", "Arial", 20);
    EXPECT_EQ(label->getLineRect(0), Rect(15, 25, 20, 25));
    EXPECT_EQ(label->getLineRect(1), Rect(0, 0, 50, 25));
}

TEST_F(LabelTTFTest, WithABoxTheTextIsAlignedInsideIt) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Vec2 lineOrigin;
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, {0, 75}},
        {TextHAlignment::Center, TextVAlignment::Center, {75, 37.5f}},
        {TextHAlignment::Right, TextVAlignment::Bottom, {150, 0}},
        {TextHAlignment::Right, TextVAlignment::Top, {150, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.h) << "," << int(c.v));
        LabelTTF* label = LabelTTF::create("Hello", "Arial", 20, Size(200, 100), c.h, c.v);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), Size(200, 100));
        EXPECT_EQ(label->getLineRect(0), Rect(c.lineOrigin, Size(50, 25)));
    }
    // A box without height takes the text's.
    LabelTTF* label = LabelTTF::create("Hello", "Arial", 20, Size(200, 0), TextHAlignment::Left);
    EXPECT_EQ(label->getContentSize(), Size(200, 25));
}

TEST_F(LabelTTFTest, BoxWidthWrapsAtSpacesAndEachLineIsOneQuad) {
    LabelTTF* label = LabelTTF::create("aa bb cc\nd", "Arial", 20, Size(60, 0), TextHAlignment::Left);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(60, 75));
    show(label);
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"aa bb", "cc", "d"}));

    // A word wider than the box keeps a line of its own.
    label->setString("abcdefgh ij");
    runFrames(1);
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"abcdefgh", "ij"}));
}

TEST_F(LabelTTFTest, NewTextIsRenderedAndTheOldPictureReleased) {
    LabelTTF* label = LabelTTF::create("Score", "Arial", 20);
    label->setColor(Color3B(59, 59, 59));
    label->setOpacity(200);
    show(label);
    size_t textures = backend().textureCount();
    ASSERT_EQ(drawnTexts(), std::vector<std::string>{"Score"});
    EXPECT_EQ(quadsOf(kTag)[0].color, Color4B(59, 59, 59, 200));

    label->setString("Scores");
    EXPECT_EQ(label->getContentSize(), Size(60, 25));
    runFrames(1);
    EXPECT_EQ(drawnTexts(), std::vector<std::string>{"Scores"});
    EXPECT_EQ(backend().textureCount(), textures);

    label->setFontSize(40);
    EXPECT_EQ(label->getContentSize(), Size(120, 50));
    label->setString("");
    runFrames(1);
    EXPECT_TRUE(quadsOf(kTag).empty());
    EXPECT_EQ(backend().textureCount(), textures - 1);
}

TEST_F(LabelTTFTest, ReloadingTexturesRendersTheTextAgain) {
    // Labels made before it, one of them gone again: the reload skips the
    // one gone and still reaches the shown label after it.
    RefPtr<LabelTTF> kept(LabelTTF::create("Kept", "Arial", 20));
    LabelTTF::create("Gone", "Arial", 20);
    RefPtr<LabelTTF> alsoKept(LabelTTF::create("Also kept", "Arial", 20));
    AutoreleasePool::shared().drain();
    LabelTTF* label = LabelTTF::create("Menu", "Arial", 20);
    show(label);
    TextureId before = quadsOf(kTag).at(0).texture;
    TextureCache::shared().rebuildDrawingState();
    runFrames(1);
    ASSERT_EQ(drawnTexts(), std::vector<std::string>{"Menu"});
    EXPECT_NE(quadsOf(kTag)[0].texture, before);
    EXPECT_EQ(backend().texture(before), nullptr);
}

// digits.fnt: line height 20; '1' '2' '3' are 8 x 14 at x offset 1, y
// offset 2, advancing 10; 'A' and 'V' are 12 wide advancing 12, kerned by
// -2 as a pair; a space advances 5.
class LabelBMFontTest : public LabelTTFTest {};

TEST_F(LabelBMFontTest, ParsesTheFontFile) {
    BMFontConfiguration* font = BMFontCache::shared().getConfiguration("fonts/digits.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFace(), "Digits Test");
    EXPECT_EQ(font->getLineHeight(), 20);
    EXPECT_EQ(font->getBase(), 16);
    EXPECT_EQ(font->getGlyphCount(), 7u);
    ASSERT_EQ(font->getPages().size(), 1u);
    EXPECT_EQ(font->getPages()[0], "fonts/digits.png");
    const BMFontConfiguration::Glyph* slash = font->getGlyph('/');
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->rect, Rect(0, 16, 6, 16));
    EXPECT_EQ(slash->yOffset, 1);
    EXPECT_EQ(font->getKerning('A', 'V'), -2);
    EXPECT_EQ(font->getKerning('V', 'A'), 0);
    EXPECT_EQ(font->getGlyph('x'), nullptr);

    // Parsed once for every label.
    EXPECT_EQ(BMFontCache::shared().getConfiguration("fonts/digits.fnt"), font);
    LabelBMFont* label = LabelBMFont::create("1", "fonts/digits.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getConfiguration(), font);
}

TEST_F(LabelBMFontTest, GlyphsAreLaidOutFromTheFontMetrics) {
    LabelBMFont* label = LabelBMFont::create("12", "fonts/digits.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
    ASSERT_EQ(label->getGlyphCount(), 2u);
    EXPECT_EQ(label->getGlyphRect(0), Rect(1, 4, 8, 14));
    EXPECT_EQ(label->getGlyphRect(1), Rect(11, 4, 8, 14));

    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(100, 200);
    show(label);
    std::vector<QuadCommand> drawn = quadsOf(kTag);
    ASSERT_EQ(drawn.size(), 2u);
    Texture2D* page = TextureCache::shared().getTextureForKey("fonts/digits.png");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(drawn[1].texture, page->getName());
    EXPECT_EQ(drawn[1].source, Rect(10, 0, 8, 14));
    EXPECT_EQ(drawn[1].corners[0], Vec2(111, 204));

    LabelBMFont* kerned = LabelBMFont::create("AV", "fonts/digits.fnt");
    EXPECT_EQ(kerned->getContentSize(), Size(22, 20));
    EXPECT_EQ(kerned->getGlyphRect(1).origin.x, 10);
}

TEST_F(LabelBMFontTest, LinesAreAlignedAgainstTheWidest) {
    struct Case {
        TextHAlignment alignment;
        float firstLineX;
    };
    // "1" is 10 wide, "123" 30: the short line moves by 0, 10 or 20.
    const Case cases[] = {
        {TextHAlignment::Left, 1},
        {TextHAlignment::Center, 11},
        {TextHAlignment::Right, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        LabelBMFont* label = LabelBMFont::create("1\n123", "fonts/digits.fnt", 0, c.alignment);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), Size(30, 40));
        ASSERT_EQ(label->getGlyphCount(), 4u);
        EXPECT_EQ(label->getGlyphRect(0), Rect(c.firstLineX, 24, 8, 14));
        EXPECT_EQ(label->getGlyphRect(1), Rect(1, 4, 8, 14));
    }
}

TEST_F(LabelBMFontTest, LineWidthWrapsAtSpaces) {
    struct Case {
        float lineWidth;
        Size size;
    };
    // "12 12" is 45 wide, "12 12 12" 70.
    const Case cases[] = {
        {0, {70, 20}}, {70, {70, 20}}, {50, {45, 40}}, {30, {20, 60}}, {5, {20, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineWidth);
        LabelBMFont* label = LabelBMFont::create("12 12 12", "fonts/digits.fnt", c.lineWidth);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.size);
        EXPECT_EQ(label->getGlyphCount(), 6u);
    }
    // A wrapped line starts at the left edge again.
    LabelBMFont* label = LabelBMFont::create("12 12 12", "fonts/digits.fnt", 50);
    EXPECT_EQ(label->getGlyphRect(4), Rect(1, 4, 8, 14));
}

TEST_F(LabelBMFontTest, ChangedTextIsRebuilt) {
    LabelBMFont* label = LabelBMFont::create("0/10", "fonts/digits.fnt");
    ASSERT_NE(label, nullptr);
    // No '0' in the font: left out, and said so.
    EXPECT_EQ(label->getGlyphCount(), 2u);
    EXPECT_TRUE(logged("not in fonts/digits.fnt"));
    show(label);
    EXPECT_EQ(quadsOf(kTag).size(), 2u);

    label->setString("123");
    EXPECT_EQ(label->getContentSize(), Size(30, 20));
    label->setAlignment(TextHAlignment::Right);
    label->setWidth(15);
    EXPECT_EQ(label->getContentSize(), Size(30, 20));
    runFrames(1);
    EXPECT_EQ(quadsOf(kTag).size(), 3u);

    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    runFrames(1);
    EXPECT_TRUE(quadsOf(kTag).empty());
}

// The layout reuses its buffers: after a longer or many-line text, a
// shorter one shows only its own glyphs, and a longer one again all of its.
TEST_F(LabelBMFontTest, ShorterThenLongerTextShowsOnlyItsOwnGlyphs) {
    struct Case {
        const char* text;
        Size size;
        std::vector<float> sourceX;  // of each drawn glyph, in order
    };
    const Case cases[] = {
        {"1\n2\n3", {10, 60}, {0, 10, 20}},  {"3", {10, 20}, {20}},
        {"1 2\n3", {25, 40}, {0, 10, 20}},   {"21", {20, 20}, {10, 0}},
        {"3213", {40, 20}, {20, 10, 0, 20}},
    };
    LabelBMFont* label = LabelBMFont::create("", "fonts/digits.fnt");
    ASSERT_NE(label, nullptr);
    show(label);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->setString(c.text);
        runFrames(1);
        EXPECT_EQ(label->getContentSize(), c.size);
        std::vector<float> drawnX;
        for (const QuadCommand& quad : quadsOf(kTag)) drawnX.push_back(quad.source.origin.x);
        EXPECT_EQ(drawnX, c.sourceX);
    }
}

TEST_F(LabelBMFontTest, UnreadableFontsGiveNoLabel) {
    EXPECT_EQ(LabelBMFont::create("1", "fonts/missing.fnt"), nullptr);
    EXPECT_EQ(LabelBMFont::create("1", "fonts/broken.fnt"), nullptr);
    EXPECT_TRUE(logged("fonts/broken.fnt"));

    LabelBMFont* label = LabelBMFont::create("12", "fonts/digits.fnt");
    EXPECT_FALSE(label->setFntFile("fonts/missing.fnt"));
    EXPECT_EQ(label->getFntFile(), "fonts/digits.fnt");
    EXPECT_EQ(label->getGlyphCount(), 2u);
}

}  // namespace
