#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/AssetSource.h"

namespace engine {

// Resolves relative resource names through the search paths (the asset
// root first) and reads whole files from the asset source; absolute paths
// (the device's storage) are read from the file system. Any path holding
// "/EN/" is read from the current language's folder.
class FileUtils {
public:
    static FileUtils& shared();
    FileUtils();

    // The application's files: the file system until a host hands over its
    // package. A new source starts with the package root as the only search
    // path. Never null.
    void setAssetSource(std::shared_ptr<const AssetSource> source);
    const AssetSource& getAssetSource() const { return *mSource; }

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return mSearchPaths; }

    // The language substitution applied, then the first search path holding
    // the name; an absolute path that exists is taken as it stands. Empty
    // when nothing is found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole-file reads through fullPathForFilename. Both return false (and,
    // with the notification on, log the name) when the file is missing or
    // unreadable. Text mode drops carriage returns before line feeds.
    bool getData(const std::string& name, std::vector<uint8_t>& out) const;
    bool getText(const std::string& name, std::string& out) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;
    // The names directly inside a folder of the asset source, or of the
    // file system for an absolute path.
    std::vector<std::string> listFolder(const std::string& folder) const;

    // Maps language codes 0..6 to "EN", "ZH", "FR", "IT", "DE", "ES", "RU".
    // Any other code fails and leaves the prefix unchanged. A mapped code
    // sets the prefix, then reads "Localization/<prefix>/test.lang"; no bytes
    // there fails the call although the prefix stays set.
    bool setLanguage(int languageCode);
    const std::string& getLanguagePrefix() const { return mLanguagePrefix; }
    // The code of a prefix, in either case ("de" is 4); -1 for none of them.
    static int languageCodeOf(const std::string& prefix);
    // The path with the two letters after its first "/EN/" replaced by the
    // language prefix.
    std::string localisedPath(const std::string& path) const;

    // Bumped by every change that can make a name resolve differently
    // (search paths, language), so callers may cache resolved paths.
    unsigned getResolutionGeneration() const { return mGeneration; }

    // Missing-file notification: on by default.
    void setPopupNotify(bool on) { mPopupNotify = on; }
    bool isPopupNotify() const { return mPopupNotify; }

private:
    // The source a resolved name is read from.
    const AssetSource& sourceOf(const std::string& path) const;

    std::shared_ptr<const AssetSource> mSource;
    std::vector<std::string> mSearchPaths;
    std::string mLanguagePrefix = "EN";
    bool mPopupNotify = true;
    unsigned mGeneration = 0;
};

}  // namespace engine
