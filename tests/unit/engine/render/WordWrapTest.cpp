#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/WordWrap.h"

namespace {

using engine::TextSpan;
using engine::wrapWords;

// Every character one unit wide.
float unitWidth(size_t begin, size_t end) { return static_cast<float>(end - begin); }

std::vector<std::string> wrapped(const std::string& text, float limit) {
    std::vector<TextSpan> spans;
    wrapWords(text, limit, unitWidth, spans);
    std::vector<std::string> lines;
    for (const TextSpan& span : spans) lines.push_back(text.substr(span.begin, span.end - span.begin));
    return lines;
}

TEST(WordWrapTest, BreaksAtNewlinesThenGreedilyAtSpaces) {
    struct Case {
        const char* text;
        float limit;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 5, {""}},
        {"aa bb cc", 0, {"aa bb cc"}},
        {"aa bb cc", 8, {"aa bb cc"}},
        {"aa bb cc", 5, {"aa bb", "cc"}},
        {"aa bb cc", 4, {"aa", "bb", "cc"}},
        // A word wider than the limit keeps a line of its own.
        {"abcdefgh ij", 5, {"abcdefgh", "ij"}},
        {"ab abcdefgh", 5, {"ab", "abcdefgh"}},
        // Hard breaks always, also without a limit, and empty lines kept.
        {"a\n\nb", 0, {"a", "", "b"}},
        {"aa bb\ncc dd ee", 5, {"aa bb", "cc dd", "ee"}},
        {"a\n", 5, {"a", ""}},
        // Spaces inside a line stay; the one a line breaks at goes.
        {"a  b cc", 4, {"a  b", "cc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" limit " << c.limit);
        EXPECT_EQ(wrapped(c.text, c.limit), c.lines);
    }
}

TEST(WordWrapTest, WorksOnDecodedCodePoints) {
    const std::vector<uint32_t> codes = {0xE9, ' ', 0xE8, 0xE0, ' ', 'x'};
    std::vector<TextSpan> spans;
    wrapWords(codes, 4, unitWidth, spans);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].begin, 0u);
    EXPECT_EQ(spans[0].end, 4u);
    EXPECT_EQ(spans[1].begin, 5u);
    EXPECT_EQ(spans[1].end, 6u);
}

}  // namespace
