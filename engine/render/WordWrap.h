#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One line of a wrapped text: the positions [begin, end) of the text.
struct TextSpan {
    size_t begin = 0;
    size_t end = 0;
};

// Breaks a text into lines: at every '\n', then greedily at spaces wherever
// a paragraph is wider than `limit` (no limit when it is 0 or less). A word
// wider than the limit keeps a line of its own; the space a line breaks at
// belongs to neither line. `text` is any sequence of character codes with
// size() and operator[] (UTF-8 bytes or decoded code points: both break at
// the same ASCII characters); `widthOf(begin, end)` measures a run of it.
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
            size_t lineBegin = begin, lineEnd = begin;
            for (size_t word = begin; word <= end;) {
                size_t wordEnd = word;
                while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
                if (lineEnd > lineBegin && widthOf(lineBegin, wordEnd) > limit) {
                    lines.push_back({lineBegin, lineEnd});
                    lineBegin = word;
                }
                lineEnd = wordEnd;
                word = wordEnd + 1;
            }
            lines.push_back({lineBegin, lineEnd});
        }
        if (end >= length) break;
        begin = end + 1;
    }
}

}  // namespace engine
