#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WordWrap.h"

namespace engine {

// Text drawn from a bitmap font, one quad per glyph, tinted with the node's
// colour. '\n' starts a new line; with a line width, lines also wrap at
// spaces (a single word wider than that keeps its line). Lines are aligned
// against the widest one. The content size is the laid-out text: the widest
// line by the number of lines times the font's line height, in the label's
// own coordinates (scale the node to scale the text). Characters missing
// from the font are left out.
class LabelBMFont : public Node {
public:
    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float lineWidth = 0,
                               TextHAlignment alignment = TextHAlignment::Left);

    LabelBMFont();
    bool init() override;
    // False when the font cannot be read.
    bool initWithString(const std::string& text, const std::string& fntFile, float lineWidth, TextHAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    // Keeps the current font when the new one cannot be read.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return mFntFile; }
    // In the label's own coordinates, like the content size; zero: no
    // wrapping.
    void setWidth(float lineWidth);
    float getWidth() const { return mLineWidth; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return mAlignment; }

    BMFontConfiguration* getConfiguration() const { return mFont.get(); }
    // The glyphs laid out by the last change, in node space.
    size_t getGlyphCount() const { return mGlyphs.size(); }
    Rect getGlyphRect(size_t index) const;

    void draw(DrawContext& context, const AffineTransform& nodeToWorld, uint8_t opacity) override;

private:
    struct PlacedGlyph {
        int page;
        Rect source;
        Rect local;
    };
    void relayout();

    std::string mText;
    std::string mFntFile;
    float mLineWidth = 0;
    TextHAlignment mAlignment = TextHAlignment::Left;
    RefPtr<BMFontConfiguration> mFont;
    std::vector<RefPtr<Texture2D>> mPages;
    std::vector<PlacedGlyph> mGlyphs;
    // Layout scratch kept between changes, so a label whose text changes
    // every frame (a score) lays out without allocating.
    std::vector<uint32_t> mCodes;
    std::vector<TextSpan> mLines;
};

}  // namespace engine
