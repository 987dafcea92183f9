// Every character a language shows, in its catalogue and its help pages,
// against the shipped fonts that draw it: the one its catalogue style
// names, or its help page's style sheet serves, found as the engine finds fonts
// (in the assets only: a seat's own fonts are not to be counted on).

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/FontFiles.h"
#include "engine/core/Utf8.h"
#include "engine/io/FileUtils.h"
#include "host/desktop/HtmlPageReader.h"
#include "host/desktop/PageStyle.h"
#include "unit/assets/ShippedTexts.h"

namespace {

uint32_t read16(const std::vector<uint8_t>& font, size_t at) {
    return at + 2 <= font.size() ? (font[at] << 8) | font[at + 1] : 0;
}
uint32_t read32(const std::vector<uint8_t>& font, size_t at) { return (read16(font, at) << 16) | read16(font, at + 2); }

// The characters a TrueType font maps to a glyph, from its Unicode cmap
// subtable (format 4 or 12).
std::set<uint32_t> charactersOf(const std::vector<uint8_t>& font) {
    std::set<uint32_t> mapped;
    size_t cmap = 0;
    for (uint32_t table = 0, tables = read16(font, 4); table < tables; ++table)
        if (read32(font, 12 + 16 * table) == 0x636d6170) cmap = read32(font, 12 + 16 * table + 8);  // 'cmap'
    if (!cmap) return mapped;
    for (uint32_t sub = 0, subs = read16(font, cmap + 2); sub < subs; ++sub) {
        const uint32_t platform = read16(font, cmap + 4 + 8 * sub), encoding = read16(font, cmap + 6 + 8 * sub);
        if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;
        const size_t at = cmap + read32(font, cmap + 8 + 8 * sub);
        const uint32_t format = read16(font, at);
        if (format == 12) {
            for (uint32_t group = 0, groups = read32(font, at + 12); group < groups; ++group) {
                const uint32_t first = read32(font, at + 16 + 12 * group), last = read32(font, at + 20 + 12 * group);
                for (uint32_t c = first; c <= last && c < 0x110000; ++c) mapped.insert(c);
            }
        } else if (format == 4) {
            const uint32_t segments = read16(font, at + 6) / 2;
            const size_t ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                         offsets = deltas + 2 * segments;
            for (uint32_t s = 0; s < segments; ++s) {
                const uint32_t end = read16(font, ends + 2 * s), start = read16(font, starts + 2 * s);
                const uint32_t delta = read16(font, deltas + 2 * s), offset = read16(font, offsets + 2 * s);
                for (uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
                    uint32_t glyph = 0;
                    if (offset == 0) {
                        glyph = (c + delta) & 0xFFFF;
                    } else {
                        glyph = read16(font, offsets + 2 * s + offset + 2 * (c - start));
                        if (glyph) glyph = (glyph + delta) & 0xFFFF;
                    }
                    if (glyph) mapped.insert(c);
                }
            }
        }
    }
    return mapped;
}

class GlyphCoverageTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::shared().setSearchPaths({shipped::assets().string() + "/"}); }

    // The characters of the shipped font a name finds; a name no shipped
    // font answers is reported and covers nothing.
    const std::set<uint32_t>& covered(const std::string& fontName, std::vector<std::string>& problems) {
        auto known = mFonts.find(fontName);
        if (known != mFonts.end()) return known->second;
        const std::string file = mLocator.find(fontName);
        if (file.empty()) problems.push_back("no shipped font for \"" + fontName + "\"");
        const std::vector<uint8_t> bytes = file.empty() ? std::vector<uint8_t>() : shipped::readBytes(file);
        return mFonts[fontName] = charactersOf(bytes);
    }

    // Each character of `text` the font lacks, once per language.
    void check(const std::string& text, const std::string& fontName, const std::string& where,
               std::vector<std::string>& problems, std::set<std::pair<uint32_t, std::string>>& reported) {
        const std::set<uint32_t>& font = covered(fontName, problems);
        std::vector<uint32_t> codes;
        engine::decodeUtf8(text, codes);
        for (uint32_t code : codes) {
            if (code == '\n' || font.count(code) || !reported.insert({code, fontName}).second) continue;
            char line[160];
            std::snprintf(line, sizeof line, "U+%04X in %s (%s)", code, where.c_str(), fontName.c_str());
            problems.push_back(line);
        }
    }

    engine::FontLocator mLocator{std::string()};
    std::map<std::string, std::set<uint32_t>> mFonts;
};

TEST_F(GlyphCoverageTest, AShippedFontDrawsEveryCharacterOfEveryLanguage) {
    const std::vector<std::string> languages = shipped::languages();
    ASSERT_EQ(languages.size(), 7u);
    for (const std::string& language : languages) {
        std::vector<std::string> problems;
        std::set<std::pair<uint32_t, std::string>> reported;
        const auto texts = shipped::catalogue(language);
        ASSERT_FALSE(texts.empty()) << language;
        for (const auto& [id, text] : texts) check(text.text, text.font, id, problems, reported);
        for (const std::string& folder : shipped::resolutionFolders()) {
            for (const char* page : {"help.html", "help_handset.html"}) {
                const shipped::fs::path path = shipped::assets() / folder / "Localization/Text" / language / page;
                const std::string html = shipped::readFile(path);
                std::vector<host::desktop::PageBlock> blocks;
                std::string why;
                if (!host::desktop::readPageBlocks(html, blocks, why)) {
                    problems.push_back(folder + "/" + page + ": " + why);
                    continue;
                }
                // The page's font: the file its style sheet serves beside it,
                // or the viewer's own.
                const host::desktop::PageStyle style = host::desktop::readPageStyle(html, 1000);
                std::string font = "Arial";
                if (!style.fontUrl.empty())
                    font = (path.parent_path() / style.fontUrl)
                               .lexically_normal()
                               .lexically_relative(shipped::assets())
                               .string();
                for (const host::desktop::PageBlock& block : blocks) {
                    check(block.text, font, folder + "/" + page, problems, reported);
                    // A viewer draws list markers in its own font.
                    check(block.marker, "Arial", folder + "/" + page, problems, reported);
                }
            }
        }
        std::string listed;
        for (const std::string& problem : problems) listed += "\n  " + problem;
        EXPECT_TRUE(problems.empty()) << language << ":" << listed;
    }
}

}  // namespace
