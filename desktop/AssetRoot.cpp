#include "desktop/AssetRoot.h"

#include <filesystem>

namespace desktop {

namespace fs = std::filesystem;

namespace {

std::string searchUpwards(fs::path folder) {
    std::error_code error;
    for (int level = 0; level < 8 && !folder.empty(); ++level) {
        fs::path candidate = folder / "assets";
        if (fs::is_directory(candidate, error)) return fs::canonical(candidate, error).string();
        fs::path parent = folder.parent_path();
        if (parent == folder) break;
        folder = parent;
    }
    return std::string();
}

}  // namespace

std::string findAssetRoot(const std::string& program, const std::string& currentDir) {
    std::error_code error;
    if (!program.empty()) {
        fs::path folder = fs::absolute(fs::path(program), error).parent_path();
        std::string found = searchUpwards(folder);
        if (!found.empty()) return found;
    }
    return currentDir.empty() ? std::string() : searchUpwards(fs::absolute(currentDir, error));
}

bool isFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::string programPath(const char* argv0) {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) return self.string();
    return argv0 ? std::string(argv0) : std::string();
}

}  // namespace desktop
