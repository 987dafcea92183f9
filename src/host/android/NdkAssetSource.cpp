#include "host/android/NdkAssetSource.h"

#include <algorithm>

namespace host::android {

long long NdkAssetSource::size(const std::string& name) const {
    AAsset* asset = AAssetManager_open(mManager, name.c_str(), AASSET_MODE_UNKNOWN);
    if (!asset) return -1;
    const long long bytes = AAsset_getLength64(asset);
    AAsset_close(asset);
    return bytes;
}

bool NdkAssetSource::read(const std::string& name, std::vector<uint8_t>& out) const {
    out.clear();
    AAsset* asset = AAssetManager_open(mManager, name.c_str(), AASSET_MODE_BUFFER);
    if (!asset) return false;
    out.resize(static_cast<size_t>(AAsset_getLength64(asset)));
    size_t done = 0;
    while (done < out.size()) {
        const int got = AAsset_read(asset, out.data() + done, out.size() - done);
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    AAsset_close(asset);
    if (done == out.size()) return true;
    out.clear();
    return false;
}

std::vector<std::string> NdkAssetSource::list(const std::string& folder) const {
    std::vector<std::string> names;
    AAssetDir* dir = AAssetManager_openDir(mManager, folder.c_str());
    if (!dir) return names;
    while (const char* name = AAssetDir_getNextFileName(dir)) names.push_back(name);
    AAssetDir_close(dir);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace host::android
