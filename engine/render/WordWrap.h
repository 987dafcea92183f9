#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine {

// One line of a wrapped text: the positions [begin, end) of the text.
struct TextSpan {
    size_t begin = 0;
    size_t end = 0;
};

// Whether a line may break between two characters that no space parts:
// beside an ideograph (Chinese, Japanese and Korean are written without
// spaces), unless the second is punctuation that may not start a line
// ("。", "，", "）", "！", ...) or the first one that may not end it ("（", "「").
bool breaksBetween(uint32_t before, uint32_t after);

namespace wrapdetail {
// The character at `at` and how many elements it takes.
inline size_t codeAt(const std::string& utf8, size_t at, uint32_t& code) { return decodeUtf8At(utf8, at, code); }
template <typename Codes>
size_t codeAt(const Codes& codes, size_t at, uint32_t& code) {
    code = static_cast<uint32_t>(codes[at]);
    return 1;
}
}  // namespace wrapdetail

// Breaks a text into lines: at every '\n', then greedily wherever a
// paragraph is wider than `limit` (no limit when it is 0 or less), at spaces
// and between ideographs (breaksBetween). A word wider than the limit keeps
// a line of its own; the space a line breaks at belongs to neither line.
// `text` is UTF-8 in a std::string, or any sequence of code points with
// size() and operator[]; `widthOf(begin, end)` measures a run of it.
template <typename Text, typename WidthOf>
void wrapWords(const Text& text, float limit, WidthOf&& widthOf, std::vector<TextSpan>& lines) {
    lines.clear();
    const size_t length = text.size();
    size_t begin = 0;
    for (;;) {
        size_t end = begin;
        while (end < length && text[end] != '\n') ++end;
        if (limit <= 0 || widthOf(begin, end) <= limit) {
            lines.push_back({begin, end});
        } else {
            // The last place the line could break so far, and where the
            // next line would begin after it.
            size_t lineBegin = begin, fitEnd = begin, fitNext = begin;
            uint32_t previous = 0;
            for (size_t at = begin;;) {
                uint32_t code = 0;
                const size_t size = at < end ? wrapdetail::codeAt(text, at, code) : 0;
                size_t next = at;
                bool breaks = at == end;
                if (code == ' ') {
                    breaks = true;
                    next = at + 1;
                } else if (at > lineBegin && at < end && breaksBetween(previous, code)) {
                    breaks = true;
                }
                if (breaks) {
                    if (fitEnd > lineBegin && widthOf(lineBegin, at) > limit) {
                        lines.push_back({lineBegin, fitEnd});
                        lineBegin = fitNext;
                    }
                    fitEnd = at;
                    fitNext = next;
                }
                if (at >= end) break;
                previous = code;
                at += size;
            }
            lines.push_back({lineBegin, end});
        }
        if (end >= length) break;
        begin = end + 1;
    }
}

}  // namespace engine
