#include "engine/io/FileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {

const char* const kLanguagePrefixes[] = {"EN", "ZH", "FR", "IT", "DE", "ES", "RU"};
constexpr int kLanguageCount = sizeof kLanguagePrefixes / sizeof kLanguagePrefixes[0];

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

bool readWhole(const std::string& path, std::vector<uint8_t>& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t buffer[16384];
    bool ok = true;
    for (;;) {
        size_t got = std::fread(buffer, 1, sizeof buffer, file);
        out.insert(out.end(), buffer, buffer + got);
        if (got < sizeof buffer) {
            ok = !std::ferror(file);
            break;
        }
    }
    std::fclose(file);
    return ok;
}

}  // namespace

FileUtils& FileUtils::shared() {
    // Never destroyed, so late users during static teardown still find it.
    static FileUtils* instance = new FileUtils();
    return *instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    ++mGeneration;
    mSearchPaths.clear();
    for (const std::string& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& given, bool front) {
    // Full paths handed out are read again by name, so a relative folder
    // would be resolved twice; anchor it to the working directory once.
    std::string path = given;
    std::error_code error;
    if (!given.empty()) {
        std::filesystem::path full = std::filesystem::absolute(given, error);
        if (!error) path = full.string();
    }
    ++mGeneration;
    // A path listed twice would only slow every lookup; re-adding moves it.
    mSearchPaths.erase(std::remove(mSearchPaths.begin(), mSearchPaths.end(), path),
                       mSearchPaths.end());
    if (front)
        mSearchPaths.insert(mSearchPaths.begin(), path);
    else
        mSearchPaths.push_back(path);
}

std::string FileUtils::localisedPath(const std::string& path) const {
    size_t at = path.find("/EN/");
    if (at == std::string::npos) return path;
    std::string result = path;
    result.replace(at + 1, 2, mLanguagePrefix);
    return result;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    std::string path = localisedPath(name);
    if (path.front() == '/') return isRegularFile(path) ? path : std::string();
    for (const std::string& folder : mSearchPaths) {
        std::string candidate = joined(folder, path);
        if (isRegularFile(candidate)) return candidate;
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::getData(const std::string& name, std::vector<uint8_t>& out) const {
    out.clear();
    std::string path = fullPathForFilename(name);
    if (!path.empty() && readWhole(path, out)) return true;
    out.clear();
    if (mPopupNotify)
        logPrint(LogPriority::Error, "FileUtils", "Get data from file(%s) failed", name.c_str());
    return false;
}

bool FileUtils::getText(const std::string& name, std::string& out) const {
    out.clear();
    std::vector<uint8_t> bytes;
    if (!getData(name, bytes)) return false;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out.push_back(static_cast<char>(bytes[i]));
    }
    return true;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::vector<uint8_t> bytes;
    getData(name, bytes);
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string text;
    getText(name, text);
    return text;
}

int FileUtils::languageCodeOf(const std::string& prefix) {
    if (prefix.size() != 2) return -1;
    for (int code = 0; code < kLanguageCount; ++code)
        if (std::toupper(static_cast<unsigned char>(prefix[0])) == kLanguagePrefixes[code][0] &&
            std::toupper(static_cast<unsigned char>(prefix[1])) == kLanguagePrefixes[code][1])
            return code;
    return -1;
}

bool FileUtils::setLanguage(int languageCode) {
    if (languageCode < 0 || languageCode >= kLanguageCount) return false;
    mLanguagePrefix = kLanguagePrefixes[languageCode];
    ++mGeneration;
    std::vector<uint8_t> probe;
    getData("Localization/" + mLanguagePrefix + "/test.lang", probe);
    return !probe.empty();
}

}  // namespace engine
