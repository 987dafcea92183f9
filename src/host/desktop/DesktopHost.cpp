#include "host/desktop/DesktopHost.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace host::desktop {

namespace {
const char* const kLogTag = "DesktopHost";
}

DesktopHost& DesktopHost::shared() {
    static DesktopHost* host = new DesktopHost();
    return *host;
}

void DesktopHost::reset() {
    mSettings = DesktopHostSettings();
    mCalls.clear();
    mIntegers.clear();
    mAds = Ads();
    mWebView.close();
    mWebViewReportsReady = true;
}

void DesktopHost::record(const std::string& call) {
    engine::logPrint(engine::LogPriority::Debug, kLogTag, "%s", call.c_str());
    mCalls.push_back(call);
}

int DesktopHost::getInt(const std::string& key, int defaultValue) const {
    auto found = mIntegers.find(key);
    return found == mIntegers.end() ? defaultValue : found->second;
}

std::string DesktopHost::assetRoot() const {
    if (!mSettings.assetRoot.empty()) return mSettings.assetRoot;
    const std::vector<std::string>& paths = engine::FileUtils::shared().getSearchPaths();
    return paths.empty() ? std::string() : paths.front();
}

std::vector<std::string> DesktopHost::assetFolders() const {
    const std::string root = assetRoot();
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator folders(root.empty() ? "." : root, error);
    if (error) {
        engine::logPrint(engine::LogPriority::Debug, kLogTag, "Cannot list asset folders of %s: %s", root.c_str(),
                         error.message().c_str());
        return names;
    }
    for (const std::filesystem::directory_entry& folder : folders) {
        if (folder.is_directory(error)) names.push_back(folder.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace host::desktop
