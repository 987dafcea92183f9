#include "engine/render/LabelTTF.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WordWrap.h"

namespace engine {

namespace {

float contentScale() {
    float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? scale : 1;
}

// Measured in points; the backend works in pixels.
Size measure(const std::string& text, const std::string& font, float size) {
    float scale = contentScale();
    Size pixels = Backend::platform().measureText(text, font, size * scale);
    return Size(pixels.width / scale, pixels.height / scale);
}

}  // namespace

LabelTTF* LabelTTF::create() { return createAutoreleased<LabelTTF>(); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<LabelTTF>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

LabelTTF::LabelTTF() { mAnchorPoint = Vec2(0.5f, 0.5f); }

LabelTTF::~LabelTTF() { TextureCache::shared().removeReloadListener(this); }

bool LabelTTF::init() { return init(std::string(), mFontName, mFontSize, Size(), mHAlignment, mVAlignment); }

bool LabelTTF::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                    TextHAlignment hAlignment, TextVAlignment vAlignment) {
    mText = text;
    mFontName = fontName;
    mFontSize = fontSize;
    mDimensions = dimensions;
    mHAlignment = hAlignment;
    mVAlignment = vAlignment;
    // Rendered text lives only in the drawing context; render it again
    // when that is rebuilt.
    TextureCache::shared().addReloadListener(this, [this] {
        for (Line& line : mLines) line.texture.reset();
        relayout();
    });
    relayout();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == mText) return;
    mText = text;
    relayout();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == mFontName) return;
    mFontName = fontName;
    relayout();
}

void LabelTTF::setFontSize(float fontSize) {
    if (fontSize == mFontSize) return;
    mFontSize = fontSize;
    relayout();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == mDimensions) return;
    mDimensions = dimensions;
    relayout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == mHAlignment) return;
    mHAlignment = alignment;
    relayout();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == mVAlignment) return;
    mVAlignment = alignment;
    relayout();
}

float LabelTTF::measureWidth(const std::string& text) const { return measure(text, mFontName, mFontSize).width; }

Rect LabelTTF::getLineRect(size_t index) const { return index < mLines.size() ? mLines[index].rect : Rect(); }

void LabelTTF::splitLines(std::vector<std::string>& out) const {
    std::vector<TextSpan> spans;
    wrapWords(
        mText, mDimensions.width,
        [this](size_t begin, size_t end) {
            return measure(mText.substr(begin, end - begin), mFontName, mFontSize).width;
        },
        spans);
    for (const TextSpan& span : spans) out.push_back(mText.substr(span.begin, span.end - span.begin));
}

void LabelTTF::relayout() {
    std::vector<Line> previous;
    previous.swap(mLines);
    if (mText.empty()) {
        setContentSize(mDimensions.width > 0 ? mDimensions : Size());
        return;
    }
    std::vector<std::string> texts;
    splitLines(texts);

    float lineHeight = measure(std::string(), mFontName, mFontSize).height;
    float textWidth = 0;
    mLines.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        Line& line = mLines[i];
        line.text = texts[i];
        Size size = measure(line.text, mFontName, mFontSize);
        lineHeight = std::max(lineHeight, size.height);
        line.rect.size = size;
        textWidth = std::max(textWidth, size.width);
        // An unchanged line keeps its picture.
        for (Line& old : previous)
            if (old.texture && old.text == line.text) {
                line.texture = old.texture;
                old.texture.reset();
                break;
            }
        if (!line.texture && !line.text.empty()) {
            TextureId id = Backend::platform().renderText(line.text, mFontName, mFontSize * contentScale());
            if (id != 0) line.texture = RefPtr<Texture2D>::adopt(new Texture2D());
            if (line.texture) line.texture->init(id, std::string());
        }
        // Drawn at the size the backend rendered, which may differ from its
        // measure by a pixel.
        if (line.texture) line.rect.size = line.texture->getContentSize();
    }
    float textHeight = lineHeight * mLines.size();

    Size box(textWidth, textHeight);
    if (mDimensions.width > 0) box = Size(mDimensions.width, mDimensions.height > 0 ? mDimensions.height : textHeight);
    float top = box.height;
    if (mVAlignment == TextVAlignment::Center)
        top = (box.height + textHeight) / 2;
    else if (mVAlignment == TextVAlignment::Bottom)
        top = textHeight;
    for (Line& line : mLines) {
        float x = 0;
        if (mHAlignment == TextHAlignment::Center)
            x = (box.width - line.rect.size.width) / 2;
        else if (mHAlignment == TextHAlignment::Right)
            x = box.width - line.rect.size.width;
        // Each line's picture centred on its slot of the line height.
        top -= lineHeight;
        line.rect.origin = Vec2(x, top + (lineHeight - line.rect.size.height) / 2);
    }
    setContentSize(box);
}

void LabelTTF::draw(DrawContext& context, const AffineTransform& nodeToWorld, uint8_t opacity) {
    Color4B color(getColor(), opacity);
    for (const Line& line : mLines) {
        if (!line.texture) continue;
        const Size& pixels = line.texture->getPixelSize();
        drawTexturedRect(context, nodeToWorld, line.texture->getName(), Rect(Vec2(), pixels), false, line.rect, color,
                         mTag);
    }
}

}  // namespace engine
