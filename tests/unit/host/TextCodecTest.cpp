#include "host/TextCodec.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

// Case names from their descriptions, for readable test names.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

struct Utf8Case {
    const char* what;
    const char* utf8;
    std::u16string utf16;
};
void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.what; }

class Utf8ToUtf16 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16, Converts) { EXPECT_EQ(host::utf16FromUtf8(GetParam().utf8), GetParam().utf16) << GetParam().what; }

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUtf16,
    ::testing::Values(Utf8Case{"null", nullptr, u""}, Utf8Case{"ascii", "level 7", u"level 7"},
                      Utf8Case{"two and three bytes", "cl\xC3\xA9 \xE2\x9C\x88", u"cl\u00E9 \u2708"},
                      Utf8Case{"four bytes to a pair", "\xF0\x9F\x8E\xAF!", u"\U0001F3AF!"},
                      Utf8Case{"stray byte", "f\xFFo", u"f\uFFFDo"}, Utf8Case{"lone continuation", "\x80x", u"\uFFFDx"},
                      Utf8Case{"truncated at the end", "a\xE2\x9C", u"a\uFFFD"},
                      Utf8Case{"truncated before ascii",
                               "\xF0\x9F"
                               "b",
                               u"\uFFFDb"},
                      Utf8Case{"overlong", "\xE0\x80\xAF/", u"\uFFFD/"},
                      Utf8Case{"surrogate encoded", "\xED\xA0\x80", u"\uFFFD"},
                      Utf8Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"}),
    caseName<Utf8Case>);

struct Utf16Case {
    const char* what;
    std::u16string utf16;
    std::string utf8;
};
void PrintTo(const Utf16Case& c, std::ostream* out) { *out << c.what; }

class Utf16ToUtf8 : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8, Converts) {
    const std::u16string& in = GetParam().utf16;
    EXPECT_EQ(host::utf8FromUtf16(in.data(), in.size()), GetParam().utf8) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16ToUtf8,
    ::testing::Values(Utf16Case{"ascii and accents", u"T\u00EDntpool \u2708", "T\xC3\xADntpool \xE2\x9C\x88"},
                      Utf16Case{"pair", u"\U0001F3AE", "\xF0\x9F\x8E\xAE"},
                      Utf16Case{"lone high at the end", std::u16string(u"a") + char16_t(0xD83C), "a\xEF\xBF\xBD"},
                      Utf16Case{"reversed pair", std::u16string{char16_t(0xDFAE), char16_t(0xD83C)},
                                "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      Utf16Case{"embedded zero kept", std::u16string{u'a', 0, u'b'}, std::string("a\0b", 3)}),
    caseName<Utf16Case>);

}  // namespace
