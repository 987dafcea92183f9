#include "JOXExtensions/JOXCommon/SpriteName.h"

namespace layout {

namespace {
constexpr size_t kSuffixLength = 6;  // "_fliph" and "_flipv"
}

SpriteName parseSpriteName(const std::string& name) {
    SpriteName parsed;
    bool mirrored = false;
    if (name.find("_fliph") != std::string::npos) {
        parsed.scaleX = -1;
        mirrored = true;
    } else if (name.find("_flipv") != std::string::npos) {
        parsed.scaleY = -1;
        mirrored = true;
    }
    parsed.frame = mirrored ? name.substr(0, name.size() - kSuffixLength) : name;
    return parsed;
}

}  // namespace layout
