#include "engine/render/WordWrap.h"

namespace engine {

namespace {

bool isIdeographic(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

bool isIn(uint32_t c, const char32_t* set) {
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}

// Closing and stop punctuation, marks that hang on what precedes them.
bool mayNotStartLine(uint32_t c) {
    return isIn(c,
                U"、。，．：；？！）］｝」』】〕〉》〗〙〟’”…‥ー々〻ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ・"
                U"゛゜ヽヾゝゞ％｝,.:;?!)]}%");
}

bool mayNotEndLine(uint32_t c) { return isIn(c, U"（［｛「『【〔〈《〖〘〝‘“([{"); }

}  // namespace

bool breaksBetween(uint32_t before, uint32_t after) {
    if (mayNotStartLine(after) || mayNotEndLine(before)) return false;
    return isIdeographic(before) || isIdeographic(after);
}

}  // namespace engine
