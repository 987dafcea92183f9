#include "engine/backend/FontFiles.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"

namespace engine {

namespace {
const char* const kTag = "FontFiles";
const char* const kFontFolder = "fonts/";
const char* const kFamilyMap = "fonts/families.plist";

std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Found through the search paths, without a missing-file log line: a font
// not found has its own.
std::string inAssets(const std::string& name) { return FileUtils::shared().fullPathForFilename(name); }
}  // namespace

const char* const kFallbackFontFile = "fonts/LiberationSans-Regular.ttf";

FontLocator::FontLocator(std::string systemFolder) : mSystemFolder(std::move(systemFolder)) {}

std::string FontLocator::defaultSystemFolder() {
#ifdef __ANDROID__
    return "/system/fonts";
#else
    return std::string();
#endif
}

std::string FontLocator::inSystemFolder(const std::string& fileName) const {
    if (mSystemFolder.empty() || fileName.empty()) return std::string();
    return inAssets(mSystemFolder + "/" + fileName);
}

std::string FontLocator::fromFamilyMap(const std::string& family) {
    if (!mFamiliesRead) {
        mFamiliesRead = true;
        if (FileUtils::shared().isFileExist(kFamilyMap))
            for (const auto& entry : PlistReader::readDictionary(kFamilyMap))
                mFamilies[entry.first] = entry.second.asString();
    }
    auto mapped = mFamilies.find(family);
    return mapped == mFamilies.end() ? std::string() : inAssets(kFontFolder + mapped->second);
}

std::string FontLocator::find(const std::string& fontName) {
    if (fontName.empty()) return std::string();
    if (looksLikeFontFile(fontName)) {
        std::string path = inAssets(fontName);
        return path.empty() ? inSystemFolder(baseName(fontName)) : path;
    }
    std::string path = inAssets(kFontFolder + fontName + ".ttf");
    if (path.empty()) path = fromFamilyMap(fontName);
    if (path.empty()) path = inSystemFolder(fontName + ".ttf");
    if (path.empty()) {
        std::string joined = fontName;
        joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
        path = inSystemFolder(joined + "-Regular.ttf");
    }
    return path;
}

std::string FontLocator::fallback() const { return inAssets(kFallbackFontFile); }

std::string FontLocator::locate(const std::string& fontName) {
    std::string path = find(fontName);
    if (!path.empty()) return path;
    path = fallback();
    if (mLogged.insert(fontName).second) {
        if (path.empty())
            logPrint(LogPriority::Error, kTag, "no font found for \"%s\", and no fallback %s", fontName.c_str(),
                     kFallbackFontFile);
        else
            logPrint(LogPriority::Warn, kTag, "no font found for \"%s\"; drawn with %s", fontName.c_str(),
                     kFallbackFontFile);
    }
    return path;
}

void FontLocator::reset() {
    mFamiliesRead = false;
    mFamilies.clear();
    mLogged.clear();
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
    std::string base = baseName(name);
    size_t dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

}  // namespace engine
