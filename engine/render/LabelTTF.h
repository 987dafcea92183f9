#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/Texture2D.h"

namespace engine {

// TrueType text, rendered by the backend one line at a time and tinted with
// the node's colour. '\n' starts a new line; with a box width, lines also
// wrap at spaces. Without box dimensions the content size is the measured
// text, with them it is the box (a zero box height takes the text's height)
// and the text is aligned inside it. The text is rendered again whenever the
// string, font, size, box or alignment changes.
class LabelTTF : public Node {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);

    LabelTTF();
    ~LabelTTF() override;
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return mFontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return mFontSize; }
    // Zero width: no box.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return mDimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return mHAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return mVAlignment; }

    // The width `text` takes on one line in this label's font and size.
    float measureWidth(const std::string& text) const;

    // The laid-out lines, top first, in node space.
    size_t getLineCount() const { return mLines.size(); }
    Rect getLineRect(size_t index) const;

    void draw(DrawContext& context, const AffineTransform& nodeToWorld, uint8_t opacity) override;

private:
    struct Line {
        std::string text;
        RefPtr<Texture2D> texture;  // none for an empty line
        Rect rect;
    };
    void relayout();
    void splitLines(std::vector<std::string>& out) const;

    std::string mText;
    std::string mFontName = "Arial";
    float mFontSize = 12;
    Size mDimensions;
    TextHAlignment mHAlignment = TextHAlignment::Center;
    TextVAlignment mVAlignment = TextVAlignment::Top;
    std::vector<Line> mLines;
};

}  // namespace engine
