#pragma once

#include <android/asset_manager.h>

#include "engine/io/AssetSource.h"

namespace host::android {

// The application package's files through the NDK's asset manager, which
// the Java AssetManager it came from keeps alive (the host holds it for the
// process). Its folder listing holds files only.
class NdkAssetSource : public engine::AssetSource {
public:
    explicit NdkAssetSource(AAssetManager* manager) : mManager(manager) {}

    long long size(const std::string& name) const override;
    bool read(const std::string& name, std::vector<uint8_t>& out) const override;
    std::vector<std::string> list(const std::string& folder) const override;

private:
    AAssetManager* mManager;
};

}  // namespace host::android
