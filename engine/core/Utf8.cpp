#include "engine/core/Utf8.h"

namespace engine {

void decodeUtf8(const std::string& text, std::vector<uint32_t>& out) {
    out.clear();
    size_t i = 0, size = text.size();
    while (i < size) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        uint32_t code = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
        bool whole = i + extra < size;
        for (int k = 1; whole && k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) whole = false;
            code = (code << 6) | (next & 0x3F);
        }
        if (!whole || (c & 0xC0) == 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(code);
        i += extra + 1;
    }
}

}  // namespace engine
