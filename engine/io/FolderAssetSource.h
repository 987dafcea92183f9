#pragma once

#include "engine/io/AssetSource.h"

namespace engine {

// Files of the file system: names are paths, absolute or relative to the
// working directory, which search folders are anchored to once.
class FolderAssetSource : public AssetSource {
public:
    long long size(const std::string& name) const override;
    bool read(const std::string& name, std::vector<uint8_t>& out) const override;
    std::vector<std::string> list(const std::string& folder) const override;
    std::string searchFolder(const std::string& given) const override;
};

}  // namespace engine
