#include "engine/core/Utf8.h"

namespace engine {

size_t decodeUtf8At(const std::string& text, size_t at, uint32_t& code) {
    const size_t size = text.size();
    unsigned char c = static_cast<unsigned char>(text[at]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t value = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    bool whole = at + extra < size;
    for (int k = 1; whole && k <= extra; ++k) {
        unsigned char next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) whole = false;
        value = (value << 6) | (next & 0x3F);
    }
    if (!whole || (c & 0xC0) == 0x80) {
        code = c;
        return 1;
    }
    code = value;
    return extra + 1;
}

void decodeUtf8(const std::string& text, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < text.size();) {
        uint32_t code = 0;
        i += decodeUtf8At(text, i, code);
        out.push_back(code);
    }
}

}  // namespace engine
