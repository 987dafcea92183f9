#include "engine/io/FolderAssetSource.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace engine {

long long FolderAssetSource::size(const std::string& name) const {
    struct stat info;
    if (name.empty() || ::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<long long>(info.st_size);
}

bool FolderAssetSource::read(const std::string& name, std::vector<uint8_t>& out) const {
    out.clear();
    if (size(name) < 0) return false;
    std::FILE* file = std::fopen(name.c_str(), "rb");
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
    if (!ok) out.clear();
    return ok;
}

std::vector<std::string> FolderAssetSource::list(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error))
        names.push_back(entry->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string FolderAssetSource::searchFolder(const std::string& given) const {
    // Full paths handed out are read again by name, so a relative folder
    // would be resolved twice; anchor it to the working directory once.
    if (given.empty()) return given;
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(given, error);
    return error ? given : full.string();
}

}  // namespace engine
