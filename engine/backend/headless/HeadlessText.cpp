// Headless backend, for tests and runs without a display: needs no library
// and no display; records every quad, text and sound, and shows and plays none.
// This file: text measured by a fixed rule.

#include <cmath>

#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

namespace {
size_t codePoints(const std::string& utf8) {
    size_t count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}
}  // namespace

// A fixed-pitch stand-in for a font: half the size wide per character and
// 1.25 times the size tall, so layouts get stable, plausible sizes.
Size HeadlessBackend::measureText(const std::string& utf8, const std::string&, float fontSize) {
    return Size(std::ceil(codePoints(utf8) * fontSize * 0.5f), std::ceil(fontSize * 1.25f));
}

TextureId HeadlessBackend::renderText(const std::string& utf8, const std::string& fontName, float fontSize) {
    Texture texture;
    texture.size = measureText(utf8, fontName, fontSize);
    texture.text = utf8;
    return addTexture(std::move(texture));
}

}  // namespace engine
