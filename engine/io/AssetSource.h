#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Where the application's files come from: a folder on the desktop, the
// application package on the seat (through the host, or the NDK's asset
// manager). Names are relative to the source's root, "/"-separated, without
// a leading slash; folders have no entry of their own.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    // Bytes in the file; -1 when it is not there.
    virtual long long size(const std::string& name) const = 0;
    virtual bool exists(const std::string& name) const { return size(name) >= 0; }
    // The whole file into out (replaced); false when it is missing or unreadable.
    virtual bool read(const std::string& name, std::vector<uint8_t>& out) const = 0;
    // The names directly inside a folder ("" is the root), sorted; folders
    // among them where the source can tell them (the NDK's cannot).
    virtual std::vector<std::string> list(const std::string& folder) const = 0;
    // The form a search path takes for this source, so that names built
    // from it read again the same way: without a trailing slash here.
    virtual std::string searchFolder(const std::string& given) const {
        std::string folder = given;
        while (!folder.empty() && folder.back() == '/') folder.pop_back();
        return folder;
    }
};

}  // namespace engine
