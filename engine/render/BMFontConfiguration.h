#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

// A bitmap font in the AngelCode text format (.fnt): "info", "common",
// "page", "chars", "char", "kernings" and "kerning" lines of key=value
// pairs. Values are in the font's pixels.
class BMFontConfiguration : public Ref {
public:
    struct Glyph {
        Rect rect;          // in the page picture, origin at its top-left
        float xOffset = 0;  // from the pen to the glyph's left edge
        float yOffset = 0;  // from the line's top down to the glyph's top
        float xAdvance = 0;
        int page = 0;
    };

    // Resolved and read through FileUtils; null (and a log line) when the
    // file is missing or holds no "common" line or no page.
    static BMFontConfiguration* create(const std::string& fntFile);
    bool initWithFile(const std::string& fntFile);
    // `folder` is where page pictures are looked for (with a trailing '/',
    // or empty).
    bool initWithText(const std::string& text, const std::string& folder);

    const std::string& getFace() const { return mFace; }
    float getFontSize() const { return mFontSize; }
    float getLineHeight() const { return mLineHeight; }
    float getBase() const { return mBase; }
    // Page pictures, by page id, as names for the texture cache.
    const std::vector<std::string>& getPages() const { return mPages; }
    // Null when the font has no such character.
    const Glyph* getGlyph(uint32_t codePoint) const;
    size_t getGlyphCount() const { return mGlyphs.size(); }
    float getKerning(uint32_t first, uint32_t second) const;

private:
    void parseLine(const std::string& line, const std::string& folder);

    std::string mFace;
    float mFontSize = 0;
    float mLineHeight = 0;
    float mBase = 0;
    bool mHasCommon = false;
    std::vector<std::string> mPages;
    std::unordered_map<uint32_t, Glyph> mGlyphs;
    std::unordered_map<uint64_t, float> mKernings;
};

}  // namespace engine
