#include "engine/render/LabelBMFont.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WordWrap.h"

namespace engine {

namespace {

constexpr const char* kTag = "LabelBMFont";
}  // namespace

LabelBMFont* LabelBMFont::create() { return createAutoreleased<LabelBMFont>(); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float lineWidth,
                                 TextHAlignment alignment) {
    return createAutoreleasedWith<LabelBMFont>(
        [&](LabelBMFont* label) { return label->initWithString(text, fntFile, lineWidth, alignment); });
}

LabelBMFont::LabelBMFont() { mAnchorPoint = Vec2(0.5f, 0.5f); }

bool LabelBMFont::init() { return true; }

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float lineWidth,
                                 TextHAlignment alignment) {
    mText = text;
    mLineWidth = lineWidth;
    mAlignment = alignment;
    if (!setFntFile(fntFile)) return false;
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == mText) return;
    mText = text;
    relayout();
}

bool LabelBMFont::setFntFile(const std::string& fntFile) {
    BMFontConfiguration* font = BMFontCache::shared().getConfiguration(fntFile);
    if (!font) {
        logPrint(LogPriority::Error, kTag, "no bitmap font %s", fntFile.c_str());
        return false;
    }
    mFntFile = fntFile;
    mFont = font;
    mPages.clear();
    for (const std::string& page : font->getPages()) {
        Texture2D* texture = page.empty() ? nullptr : TextureCache::shared().addImage(page);
        if (!page.empty() && !texture)
            logPrint(LogPriority::Error, kTag, "no page picture %s for %s", page.c_str(), fntFile.c_str());
        mPages.emplace_back(texture);
    }
    relayout();
    return true;
}

void LabelBMFont::setWidth(float lineWidth) {
    if (lineWidth == mLineWidth) return;
    mLineWidth = lineWidth;
    relayout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    if (alignment == mAlignment) return;
    mAlignment = alignment;
    relayout();
}

Rect LabelBMFont::getGlyphRect(size_t index) const { return index < mGlyphs.size() ? mGlyphs[index].local : Rect(); }

void LabelBMFont::relayout() {
    mGlyphs.clear();
    if (!mFont) {
        setContentSize(Size());
        return;
    }
    float scale = Director::getInstance()->getContentScaleFactor();
    float toPoints = scale > 0 ? 1 / scale : 1;
    const BMFontConfiguration& font = *mFont;
    float lineHeight = font.getLineHeight() * toPoints;
    // Missing spaces still separate words.
    float spaceAdvance = font.getLineHeight() / 4;

    std::vector<uint32_t>& codes = mCodes;
    decodeUtf8(mText, codes);
    if (codes.empty()) {
        setContentSize(Size());
        return;
    }

    // Width of codes[begin, end) in font pixels: the pen after the last
    // advance, or the last glyph's right edge when that reaches further.
    auto widthOf = [&](size_t begin, size_t end) {
        float pen = 0, right = 0;
        uint32_t previous = 0;
        for (size_t i = begin; i < end; ++i) {
            const BMFontConfiguration::Glyph* glyph = font.getGlyph(codes[i]);
            if (!glyph) {
                if (codes[i] == ' ') pen += spaceAdvance;
                continue;
            }
            if (previous) pen += font.getKerning(previous, codes[i]);
            right = std::max(right, pen + glyph->xOffset + glyph->rect.size.width);
            pen += glyph->xAdvance;
            previous = codes[i];
        }
        return std::max(pen, right);
    };

    std::vector<TextSpan>& lines = mLines;
    wrapWords(codes, mLineWidth / toPoints, widthOf, lines);

    float widest = 0;
    for (const TextSpan& line : lines) widest = std::max(widest, widthOf(line.begin, line.end));
    float height = lineHeight * lines.size();
    unsigned missing = 0;
    for (size_t row = 0; row < lines.size(); ++row) {
        const TextSpan& line = lines[row];
        float shift = 0;
        if (mAlignment == TextHAlignment::Center)
            shift = (widest - widthOf(line.begin, line.end)) / 2;
        else if (mAlignment == TextHAlignment::Right)
            shift = widest - widthOf(line.begin, line.end);
        float top = height - row * lineHeight;
        float pen = 0;
        uint32_t previous = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const BMFontConfiguration::Glyph* glyph = font.getGlyph(codes[i]);
            if (!glyph) {
                if (codes[i] == ' ')
                    pen += spaceAdvance;
                else
                    ++missing;
                continue;
            }
            if (previous) pen += font.getKerning(previous, codes[i]);
            previous = codes[i];
            const Rect& source = glyph->rect;
            if (source.size.width > 0 && source.size.height > 0) {
                float x = (shift + pen + glyph->xOffset) * toPoints;
                float glyphTop = top - glyph->yOffset * toPoints;
                float h = source.size.height * toPoints;
                mGlyphs.push_back({glyph->page, source, Rect(x, glyphTop - h, source.size.width * toPoints, h)});
            }
            pen += glyph->xAdvance;
        }
    }
    if (missing)
        logPrint(LogPriority::Warn, kTag, "%u characters of \"%s\" are not in %s", missing, mText.c_str(),
                 mFntFile.c_str());
    setContentSize(Size(widest * toPoints, height));
}

void LabelBMFont::draw(DrawContext& context, const AffineTransform& nodeToWorld, uint8_t opacity) {
    Color4B color(getColor(), opacity);
    for (const PlacedGlyph& glyph : mGlyphs) {
        if (glyph.page < 0 || static_cast<size_t>(glyph.page) >= mPages.size()) continue;
        Texture2D* page = mPages[glyph.page].get();
        if (!page) continue;
        drawTexturedRect(context, nodeToWorld, page->getName(), glyph.source, false, glyph.local, color, mTag);
    }
}

}  // namespace engine
