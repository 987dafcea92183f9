#include "engine/backend/FontFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "engine/io/FileUtils.h"

namespace engine {

const char* const kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool looksLikeFontFile(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "ttf" || extension == "otf" || extension == "ttc";
}

std::string familyOfFontFile(const std::string& name) {
    size_t slash = name.rfind('/');
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    size_t dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

std::string findFontFile(const std::string& name) {
    if (isRegularFile(name)) return name;
    return FileUtils::shared().fullPathForFilename(name);
}

}  // namespace engine
