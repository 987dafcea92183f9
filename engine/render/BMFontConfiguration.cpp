#include "engine/render/BMFontConfiguration.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "BMFont";

// The key=value pairs of one line after its tag; quoted values may hold
// spaces.
struct Fields {
    std::vector<std::pair<std::string, std::string>> pairs;

    const std::string* find(const char* key) const {
        for (const auto& pair : pairs)
            if (pair.first == key) return &pair.second;
        return nullptr;
    }
    float number(const char* key, float fallback = 0) const {
        const std::string* value = find(key);
        return value ? std::strtof(value->c_str(), nullptr) : fallback;
    }
    long integer(const char* key, long fallback = 0) const {
        const std::string* value = find(key);
        return value ? std::strtol(value->c_str(), nullptr, 10) : fallback;
    }
};

Fields readFields(const std::string& line, size_t at) {
    Fields fields;
    size_t size = line.size();
    while (at < size) {
        while (at < size && (line[at] == ' ' || line[at] == '\t')) ++at;
        size_t keyStart = at;
        while (at < size && line[at] != '=' && line[at] != ' ' && line[at] != '\t') ++at;
        std::string key = line.substr(keyStart, at - keyStart);
        std::string value;
        if (at < size && line[at] == '=') {
            ++at;
            if (at < size && line[at] == '"') {
                size_t close = line.find('"', at + 1);
                if (close == std::string::npos) close = size;
                value = line.substr(at + 1, close - at - 1);
                at = close + 1;
            } else {
                size_t valueStart = at;
                while (at < size && line[at] != ' ' && line[at] != '\t') ++at;
                value = line.substr(valueStart, at - valueStart);
            }
        }
        if (!key.empty()) fields.pairs.emplace_back(std::move(key), std::move(value));
    }
    return fields;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

uint64_t kerningKey(uint32_t first, uint32_t second) { return (static_cast<uint64_t>(first) << 32) | second; }

}  // namespace

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile) {
    return createAutoreleasedWith<BMFontConfiguration>(
        [&](BMFontConfiguration* font) { return font->initWithFile(fntFile); });
}

bool BMFontConfiguration::initWithFile(const std::string& fntFile) {
    std::string text;
    if (!FileUtils::shared().getText(fntFile, text)) {
        logPrint(LogPriority::Error, kTag, "cannot read bitmap font %s", fntFile.c_str());
        return false;
    }
    // Pages are named relative to the font file as it was asked for, so the
    // texture cache resolves them through the same search paths.
    if (!initWithText(text, folderOf(fntFile))) {
        logPrint(LogPriority::Error, kTag, "bitmap font %s has no common line or no page", fntFile.c_str());
        return false;
    }
    return true;
}

bool BMFontConfiguration::initWithText(const std::string& text, const std::string& folder) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        parseLine(line, folder);
        begin = end + 1;
    }
    bool anyPage = false;
    for (const std::string& page : mPages) anyPage = anyPage || !page.empty();
    return mHasCommon && anyPage;
}

void BMFontConfiguration::parseLine(const std::string& line, const std::string& folder) {
    size_t tagEnd = line.find_first_of(" \t");
    std::string tag = line.substr(0, tagEnd);
    size_t rest = tagEnd == std::string::npos ? line.size() : tagEnd;
    if (tag == "char") {
        Fields f = readFields(line, rest);
        long id = f.integer("id", -1);
        if (id < 0) return;
        Glyph glyph;
        glyph.rect = Rect(f.number("x"), f.number("y"), f.number("width"), f.number("height"));
        glyph.xOffset = f.number("xoffset");
        glyph.yOffset = f.number("yoffset");
        glyph.xAdvance = f.number("xadvance");
        glyph.page = static_cast<int>(f.integer("page"));
        mGlyphs[static_cast<uint32_t>(id)] = glyph;
    } else if (tag == "kerning") {
        Fields f = readFields(line, rest);
        long first = f.integer("first", -1), second = f.integer("second", -1);
        if (first < 0 || second < 0) return;
        mKernings[kerningKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second))] = f.number("amount");
    } else if (tag == "common") {
        Fields f = readFields(line, rest);
        mLineHeight = f.number("lineHeight");
        mBase = f.number("base");
        mHasCommon = true;
    } else if (tag == "page") {
        Fields f = readFields(line, rest);
        long id = f.integer("id", -1);
        const std::string* file = f.find("file");
        // Fonts here have a handful of pages at most; a wild id is damage.
        if (id < 0 || id > 255 || !file || file->empty()) return;
        if (mPages.size() <= static_cast<size_t>(id)) mPages.resize(id + 1);
        mPages[id] = (*file)[0] == '/' ? *file : folder + *file;
    } else if (tag == "info") {
        Fields f = readFields(line, rest);
        if (const std::string* face = f.find("face")) mFace = *face;
        mFontSize = f.number("size");
    }
    // "chars" and "kernings" only give counts.
}

const BMFontConfiguration::Glyph* BMFontConfiguration::getGlyph(uint32_t codePoint) const {
    auto found = mGlyphs.find(codePoint);
    return found == mGlyphs.end() ? nullptr : &found->second;
}

float BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const {
    if (mKernings.empty()) return 0;
    auto found = mKernings.find(kerningKey(first, second));
    return found == mKernings.end() ? 0 : found->second;
}

}  // namespace engine
