// Bitmap-font descriptions: a font that loads has a page inside its folder,
// page ids stay bounded, and line ends written as CRLF read alike.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Ref.h"
#include "engine/render/BMFontConfiguration.h"

namespace {

using engine::BMFontConfiguration;
using engine::RefPtr;

const std::string kFolder = "fonts/";

struct Loaded {
    RefPtr<BMFontConfiguration> font;
    bool ok = false;
};

Loaded load(const std::string& text) {
    Loaded loaded;
    loaded.font = RefPtr<BMFontConfiguration>::adopt(new BMFontConfiguration());
    loaded.ok = loaded.font->initWithText(text, kFolder);
    return loaded;
}

bool sameMetrics(const BMFontConfiguration& a, const BMFontConfiguration& b) {
    auto sameFloat = [](float x, float y) { return x == y || (x != x && y != y); };
    return a.getFace() == b.getFace() && sameFloat(a.getFontSize(), b.getFontSize()) &&
           sameFloat(a.getLineHeight(), b.getLineHeight()) && sameFloat(a.getBase(), b.getBase()) &&
           a.getPages() == b.getPages() && a.getGlyphCount() == b.getGlyphCount();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::silenceLog(), true);
    (void)quiet;

    const std::string text(reinterpret_cast<const char*>(data), size);
    Loaded loaded = load(text);
    const BMFontConfiguration& font = *loaded.font;

    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    FUZZ_CHECK(font.getGlyphCount() <= lines);
    FUZZ_CHECK(font.getPages().size() <= 256);
    bool anyPage = false;
    for (const std::string& page : font.getPages()) {
        if (page.empty()) continue;
        anyPage = true;
        FUZZ_CHECK(page[0] == '/' || page.compare(0, kFolder.size(), kFolder) == 0);
    }
    if (loaded.ok) FUZZ_CHECK(anyPage);

    // Glyphs and kernings only come from their own lines.
    if (text.find("char") == std::string::npos) FUZZ_CHECK(font.getGlyphCount() == 0);
    if (text.find("kerning") == std::string::npos) {
        for (uint32_t first : {0u, 32u, 65u, 0xFFFFFFFFu})
            for (uint32_t second : {0u, 65u, 0xFFFFFFFFu}) FUZZ_CHECK(font.getKerning(first, second) == 0);
    }

    if (text.find('\r') == std::string::npos) {
        std::string crlf;
        crlf.reserve(text.size() + lines);
        for (char c : text) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        Loaded again = load(crlf);
        FUZZ_CHECK(again.ok == loaded.ok);
        FUZZ_CHECK(sameMetrics(font, *again.font));
    }
    return 0;
}
