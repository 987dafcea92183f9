#include "JOXExtensions/NetworkClient/PlayerName.h"

#include <cstring>

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes of the character that `lead` starts; 1 for what is not a lead byte.
size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string CutOnCharacter(const char* text, int bytes) {
    if (!text || bytes <= 0) return std::string();
    const size_t length = strnlen(text, static_cast<size_t>(bytes) + 1);
    if (length <= static_cast<size_t>(bytes)) return std::string(text, length);
    const auto* data = reinterpret_cast<const unsigned char*>(text);
    // Back to the start of the character the cut falls in.
    size_t cut = static_cast<size_t>(bytes);
    size_t start = cut;
    while (start > 0 && IsContinuation(data[start]) && cut - start < 3) --start;
    if (start < cut && !IsContinuation(data[start]) && start + CharacterLength(data[start]) > cut) cut = start;
    return std::string(text, cut);
}
