#include "JOXExtensions/JOXCommon/Textbox/CCText.h"

#include "TextboxTest.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;
using jox::CCText;
using textboxtest::Box;

const char* const kTitle = "JOXExtensions/JOXCommon/Textbox/CCText";

class CCTextTest : public textboxtest::TextboxTest {
protected:
    void SetUp() override {
        TextboxTest::SetUp();
        // Faults in the fixture catalogues are reported while loading; only
        // what the node itself shows matters here.
        jox::TextCache::sharedTextCache()->CacheTextFromFile();
        engine::HeadlessBackend::shared().clearRecords();
        mLines.clear();
    }

    void TearDown() override {
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("Sprites/sheet.plist");
        engine::BMFontCache::shared().removeConfiguration("fonts/score.fnt");
        engine::BMFontCache::shared().removeConfiguration("fonts/other.fnt");
        TextboxTest::TearDown();
    }

    // A node in the box of width 40 and height 20 centred on (100, 50).
    static CCText* boxAt100x50() {
        CCText* text = CCText::create();
        text->setPosition(100, 50);
        text->setContentSize(Size(40, 20));
        return text;
    }

    static bool isEmpty(const CCText* text) {
        return text->getChildrenCount() == 0 && !text->getLabelTTF() && !text->getLabelBMFont() && !text->getSprite();
    }
};

TEST(CCTextAlignmentTest, NamesMapExactlyElseCentre) {
    using H = TextHAlignment;
    using V = TextVAlignment;
    const struct {
        std::optional<std::string> name;
        H horizontal;
        V vertical;
    } cases[] = {
        {"LeftTop", H::Left, V::Top},           {"LeftMiddle", H::Left, V::Center},
        {"LeftBottom", H::Left, V::Bottom},     {"CenterTop", H::Center, V::Top},
        {"CenterMiddle", H::Center, V::Center}, {"CenterBottom", H::Center, V::Bottom},
        {"RightTop", H::Right, V::Top},         {"RightMiddle", H::Right, V::Center},
        {"RightBottom", H::Right, V::Bottom},   {"righttop", H::Center, V::Center},
        {"RIGHTBOTTOM", H::Center, V::Center},  {"LeftTop ", H::Center, V::Center},
        {"Right", H::Center, V::Center},        {"", H::Center, V::Center},
        {std::nullopt, H::Center, V::Center},
    };
    for (const auto& c : cases) {
        CCText::Alignment alignment = CCText::AlignmentForName(c.name);
        EXPECT_EQ(alignment.horizontal, c.horizontal) << c.name.value_or("(none)");
        EXPECT_EQ(alignment.vertical, c.vertical) << c.name.value_or("(none)");
    }
}

TEST_F(CCTextTest, TrueTypeTextIsLaidOutInTheBoxAroundTheNodePosition) {
    CCText* text = CCText::create();
    text->setPosition(100, 50);
    text->setContentSize(Size(200, 40));
    text->SetTextWithString("StrHello");  // "RightTop"

    engine::LabelTTF* label = text->getLabelTTF();
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(text->getChildrenCount(), 1u);
    EXPECT_EQ(text->getChildren()[0], label);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(label->getFontSize(), 24);
    EXPECT_EQ(label->getDimensions(), Size(200, 40));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Right);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Top);
    EXPECT_EQ(label->getColor(), engine::Color3B(59, 59, 59));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getPosition(), Vec2(0, 0));
    EXPECT_EQ(text->getPosition(), Vec2(100, 50));

    // The box in world space is centred on (100, 50); the line hugs its
    // right and top edges.
    engine::Rect box = label->getNodeToWorldTransform().applyToRect(engine::Rect(Vec2(), label->getContentSize()));
    EXPECT_EQ(box, engine::Rect(0, 30, 200, 40));
    ASSERT_EQ(label->getLineCount(), 1u);
    engine::Rect line = label->getLineRect(0);
    EXPECT_GT(line.size.width, 0);
    EXPECT_FLOAT_EQ(line.getMaxX(), 200);
    EXPECT_FLOAT_EQ(line.getMaxY(), 40);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(CCTextTest, TrueTypeVariants) {
    const struct {
        const char* id;
        const char* string;
        const char* font;
        float size;
        TextHAlignment horizontal;
        TextVAlignment vertical;
    } cases[] = {
        {"StrPercent", "100% done", "Arial", 24, TextHAlignment::Center, TextVAlignment::Center},
        {"StrLiteral", "%s and %d", "Arial", 24, TextHAlignment::Center, TextVAlignment::Center},
        {"StrLast", "Last", "Arial%Bold", 12, TextHAlignment::Center, TextVAlignment::Center},
        // No data: an empty label waiting for its content.
        {"TxtExternal", "", "Arial", 24, TextHAlignment::Left, TextVAlignment::Bottom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CCText* text = boxAt100x50();
        text->SetTextWithString(c.id);
        engine::LabelTTF* label = text->getLabelTTF();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.string);
        EXPECT_EQ(label->getFontName(), c.font);
        EXPECT_FLOAT_EQ(label->getFontSize(), c.size);
        EXPECT_EQ(label->getHorizontalAlignment(), c.horizontal);
        EXPECT_EQ(label->getVerticalAlignment(), c.vertical);
        EXPECT_EQ(label->getDimensions(), Size(40, 20));
    }
}

TEST_F(CCTextTest, ExternallyEnteredTextFillsTheEmptyTrueTypeLabel) {
    CCText* text = boxAt100x50();
    text->SetTextWithString("TxtExternal");
    text->SetTextTTF("Moves: ");
    text->AddTextTTF("12");
    ASSERT_NE(text->getLabelTTF(), nullptr);
    EXPECT_EQ(text->getLabelTTF()->getString(), "Moves: 12");
    EXPECT_TRUE(logged(kTitle).empty());
}

TEST_F(CCTextTest, BitmapFontTextPutsTheLabelEdgeOnTheBoxEdge) {
    const struct {
        const char* id;
        Vec2 nodePosition;
        Vec2 anchor;
        TextHAlignment alignment;
    } cases[] = {
        {"TxtBmpLeft", Vec2(80, 50), Vec2(0, 0.5f), TextHAlignment::Left},         // LeftTop
        {"TxtBmpRight", Vec2(120, 50), Vec2(1, 0.5f), TextHAlignment::Right},      // RightBottom
        {"TxtBmpLower", Vec2(100, 50), Vec2(0.5f, 0.5f), TextHAlignment::Center},  // lefttop
        {"TxtBmpCenter", Vec2(100, 50), Vec2(0.5f, 0.5f), TextHAlignment::Center},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CCText* text = boxAt100x50();
        text->SetTextWithString(c.id);
        engine::LabelBMFont* label = text->getLabelBMFont();
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(text->getChildrenCount(), 1u);
        EXPECT_EQ(label->getString(), "Score");
        EXPECT_EQ(label->getFntFile(), "fonts/score.fnt");
        EXPECT_FLOAT_EQ(label->getWidth(), 40);
        EXPECT_EQ(label->getAlignment(), c.alignment);
        EXPECT_FLOAT_EQ(label->getScale(), 1.5f);
        EXPECT_EQ(label->getAnchorPoint(), c.anchor);
        EXPECT_EQ(label->getPosition(), Vec2(0, 0));
        EXPECT_EQ(text->getPosition(), c.nodePosition);

        // The label's left edge, right edge or centre is at the node's origin.
        engine::Rect bounds = label->getBoundingBox();
        EXPECT_GT(bounds.size.width, 0);
        float edge = c.alignment == TextHAlignment::Left    ? bounds.getMinX()
                     : c.alignment == TextHAlignment::Right ? bounds.getMaxX()
                                                            : bounds.getMidX();
        EXPECT_FLOAT_EQ(edge, 0);
        EXPECT_FLOAT_EQ(bounds.getMidY(), 0);
    }
}

TEST_F(CCTextTest, PicturesComeFromASheetFrameOrAFile) {
    const struct {
        const char* id;
        const char* frame;  // in the sprite-frame cache, or null for a file
        Size size;
    } cases[] = {
        {"TxtSheet", "frame_a.png", Size(16, 8)},
        // Everything after the first ";" names the frame.
        {"TxtSheetTwice", "frame;b.png", Size(12, 6)},
        {"TxtPicFile", nullptr, Size(20, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CCText* text = boxAt100x50();
        text->SetTextWithString(c.id);
        engine::Sprite* sprite = text->getSprite();
        ASSERT_NE(sprite, nullptr);
        ASSERT_EQ(text->getChildrenCount(), 1u);
        EXPECT_EQ(text->getLabelTTF(), nullptr);
        EXPECT_EQ(text->getLabelBMFont(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.size);
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(sprite->getPosition(), Vec2(0, 0));
        EXPECT_EQ(text->getPosition(), Vec2(100, 50));
        if (c.frame) {
            engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(c.frame);
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(sprite->isFrameDisplayed(frame));
        } else {
            ASSERT_NE(sprite->getTexture(), nullptr);
        }
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(CCTextTest, WhatCannotBeDrawnLeavesTheNodeEmpty) {
    const struct {
        const char* id;
        bool reported;  // in a message box naming the id
    } cases[] = {
        {"NoSuchText", false},
        {"strhello", false},
        {"TxtUnknownData", false},        // dropped from the catalogue
        {"TxtUnknownFormatting", false},  // in the catalogue without formatting
        {"TxtPicMissing", false},
        {"TxtFrameMissing", false},
        {"TxtBmpMissingFont", false},
        {"TxtImage", true},   // text with image formatting
        {"TxtPicTTF", true},  // picture with TrueType formatting
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        engine::HeadlessBackend::shared().clearRecords();
        CCText* text = boxAt100x50();
        text->SetTextWithString("StrHello");
        ASSERT_NE(text->getLabelTTF(), nullptr);
        text->SetTextWithString(c.id);
        EXPECT_TRUE(isEmpty(text));
        EXPECT_EQ(text->getPosition(), Vec2(100, 50));
        std::vector<Box> expected;
        if (c.reported) expected.push_back({c.id, kTitle});
        EXPECT_EQ(boxes(), expected);
    }
    CCText* text = boxAt100x50();
    text->SetTextWithString(static_cast<const char*>(nullptr));
    EXPECT_TRUE(isEmpty(text));
    EXPECT_FALSE(logged(kTitle).empty());
}

TEST_F(CCTextTest, ANewTextReplacesTheOldContent) {
    CCText* text = boxAt100x50();
    text->SetTextWithString("TxtBmpCenter");
    engine::RefPtr<engine::Node> oldLabel(text->getLabelBMFont());
    ASSERT_TRUE(oldLabel);
    text->SetTextWithString("TxtSheet");

    EXPECT_EQ(oldLabel->getParent(), nullptr);
    EXPECT_EQ(text->getLabelBMFont(), nullptr);
    ASSERT_EQ(text->getChildrenCount(), 1u);
    EXPECT_EQ(text->getChildren()[0], text->getSprite());
}

TEST_F(CCTextTest, SettersReachOnlyTheLabelTheNodeHas) {
    CCText* bitmap = boxAt100x50();
    bitmap->SetTextWithString("TxtBmpCenter");
    ASSERT_NE(bitmap->getLabelBMFont(), nullptr);
    bitmap->SetTextTTF("ignored");
    bitmap->AddTextTTF("ignored");
    EXPECT_EQ(bitmap->getLabelBMFont()->getString(), "Score");
    EXPECT_EQ(bitmap->getLabelTTF(), nullptr);
    EXPECT_EQ(bitmap->getChildrenCount(), 1u);

    CCText* trueType = boxAt100x50();
    trueType->SetTextWithString("StrHello");
    ASSERT_NE(trueType->getLabelTTF(), nullptr);
    trueType->SetTextBMPFont("ignored");
    trueType->AddTextBMPFont("ignored");
    EXPECT_EQ(trueType->getLabelTTF()->getString(), "Hello");
    EXPECT_EQ(trueType->getContentSize(), Size(40, 20));

    EXPECT_EQ(logged(kTitle), (std::vector<std::string>{"m_pLabelTTF not available", "m_pLabelTTF not available",
                                                        "m_pLabelBMFont not available"}));
}

TEST_F(CCTextTest, BitmapFontStringChangesResizeTheNode) {
    CCText* text = boxAt100x50();
    text->SetTextWithString("TxtBmpCenter");
    engine::LabelBMFont* label = text->getLabelBMFont();
    ASSERT_NE(label, nullptr);
    size_t glyphsBefore = label->getGlyphCount();

    text->SetTextBMPFont("Scores and more");
    EXPECT_EQ(label->getString(), "Scores and more");
    EXPECT_GT(label->getGlyphCount(), glyphsBefore);
    EXPECT_EQ(text->getContentSize(), label->getContentSize());
    EXPECT_NE(text->getContentSize(), Size(40, 20));

    text->AddTextBMPFont("!");
    EXPECT_EQ(label->getString(), "Scores and more!");
}

TEST_F(CCTextTest, GivenBitmapFontFileDrawsOnlyTextWithBitmapFormatting) {
    CCText* text = boxAt100x50();
    text->SetTextWithStringAndBMPFontFile("TxtBmpLeft", "fonts/other.fnt");
    engine::LabelBMFont* label = text->getLabelBMFont();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFntFile(), "fonts/other.fnt");
    EXPECT_EQ(label->getString(), "Score");
    EXPECT_FLOAT_EQ(label->getScale(), 1.5f);
    EXPECT_EQ(text->getPosition(), Vec2(80, 50));

    // TrueType, a picture, image formatting, no data, no such text.
    for (const char* id : {"StrHello", "TxtBmpFile", "TxtImage", "TxtExternal", "NoSuchText"}) {
        SCOPED_TRACE(id);
        CCText* other = boxAt100x50();
        other->SetTextWithStringAndBMPFontFile(id, "fonts/other.fnt");
        EXPECT_TRUE(isEmpty(other));
        EXPECT_EQ(other->getPosition(), Vec2(100, 50));
    }
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
