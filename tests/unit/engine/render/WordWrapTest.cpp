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

// UTF-8 text measured one unit a character, whatever its bytes.
std::vector<std::string> wrappedCharacters(const std::string& text, float limit) {
    auto characters = [&text](size_t begin, size_t end) {
        float count = 0;
        for (size_t i = begin; i < end; ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
        return count;
    };
    std::vector<TextSpan> spans;
    wrapWords(text, limit, characters, spans);
    std::vector<std::string> lines;
    for (const TextSpan& span : spans) lines.push_back(text.substr(span.begin, span.end - span.begin));
    return lines;
}

TEST(WordWrapTest, BreaksBetweenIdeographsKeepingPunctuationWithItsNeighbour) {
    struct Case {
        const char* text;
        float limit;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // No spaces: any two ideographs may part.
        {"步数用完了再试一次", 4, {"步数用完", "了再试一", "次"}},
        // Closing punctuation stays on the line before: "，" and "！" never start one.
        {"步数用完了，再试一次！", 5, {"步数用完", "了，再试一", "次！"}},
        // Without the rule the line would end inside "……".
        {"加载中……", 4, {"加载", "中……"}},
        // Opening punctuation stays with what follows: "「" never ends a line.
        {"按下「确认」键", 3, {"按下", "「确", "认」键"}},
        // Mixed: a Latin word parts from an ideograph but is never split.
        {"按OK键开始", 3, {"按OK", "键开始"}},
        {"点击 Play 开始游戏", 6, {"点击", "Play 开", "始游戏"}},
        // A run of ideographs longer than the line breaks; a Latin word
        // longer than the line keeps a line of its own, ideographs around it
        // fill theirs.
        {"一二三四五六七八", 3, {"一二三", "四五六", "七八"}},
        {"玩Tintpool吧", 4, {"玩", "Tintpool", "吧"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" limit " << c.limit);
        EXPECT_EQ(wrappedCharacters(c.text, c.limit), c.lines);
    }
}

TEST(WordWrapTest, BreaksIdeographsAmongDecodedCodePointsToo) {
    const std::vector<uint32_t> codes = {0x4E00, 0x4E8C, 0x3002, 0x4E09};  // 一二。三
    std::vector<TextSpan> spans;
    wrapWords(codes, 2, unitWidth, spans);
    // "一二" would fit, but "。" may not start the next line.
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].end, 1u);
    EXPECT_EQ(spans[1].begin, 1u);
    EXPECT_EQ(spans[1].end, 3u);
    EXPECT_EQ(spans[2].begin, 3u);
}

}  // namespace
