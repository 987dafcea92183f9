#include "engine/io/FileUtils.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/io/FolderAssetSource.h"

namespace engine {

namespace {

const char* const kLanguagePrefixes[] = {"EN", "ZH", "FR", "IT", "DE", "ES", "RU"};
constexpr int kLanguageCount = sizeof kLanguagePrefixes / sizeof kLanguagePrefixes[0];

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// The device's own storage, read by absolute path whatever the asset source.
const AssetSource& fileSystem() {
    static const FolderAssetSource* files = new FolderAssetSource();
    return *files;
}

}  // namespace

FileUtils& FileUtils::shared() {
    // Never destroyed, so late users during static teardown still find it.
    static FileUtils* instance = new FileUtils();
    return *instance;
}

FileUtils::FileUtils() : mSource(std::make_shared<FolderAssetSource>()) {}

void FileUtils::setAssetSource(std::shared_ptr<const AssetSource> source) {
    if (!source) return;
    mSource = std::move(source);
    setSearchPaths({std::string()});
}

const AssetSource& FileUtils::sourceOf(const std::string& path) const {
    return isAbsolute(path) ? fileSystem() : *mSource;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    ++mGeneration;
    mSearchPaths.clear();
    for (const std::string& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& given, bool front) {
    const std::string path = mSource->searchFolder(given);
    ++mGeneration;
    // A path listed twice would only slow every lookup; re-adding moves it.
    mSearchPaths.erase(std::remove(mSearchPaths.begin(), mSearchPaths.end(), path), mSearchPaths.end());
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
    if (isAbsolute(path)) return fileSystem().exists(path) ? path : std::string();
    for (const std::string& folder : mSearchPaths) {
        std::string candidate = joined(folder, path);
        if (mSource->exists(candidate)) return candidate;
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::getData(const std::string& name, std::vector<uint8_t>& out) const {
    out.clear();
    std::string path = fullPathForFilename(name);
    if (!path.empty() && sourceOf(path).read(path, out)) return true;
    out.clear();
    if (mPopupNotify) logPrint(LogPriority::Error, "FileUtils", "Get data from file(%s) failed", name.c_str());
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

std::vector<std::string> FileUtils::listFolder(const std::string& folder) const {
    return sourceOf(folder).list(folder);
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
