#pragma once

#include <string>

namespace desktop {

// The nearest "assets" folder in the program's folder or one above it, else
// in the current folder or one above it; empty when there is none.
std::string findAssetRoot(const std::string& programPath, const std::string& currentDir);

// Whether the path names a folder (or a link to one).
bool isFolder(const std::string& path);

// The running program's own path.
std::string programPath(const char* argv0);

}  // namespace desktop
