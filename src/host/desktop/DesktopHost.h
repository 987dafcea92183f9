#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/desktop/DesktopWebView.h"

namespace host::desktop {

// What the desktop host says at start-up, in place of the Android activity.
struct DesktopHostSettings {
    std::string versionNumber;
    std::string sdCardPath;
    std::string applicationName;
    // Where the asset folders are listed; empty for the file utilities' first
    // search path (the asset root).
    std::string assetRoot;
};

// The host's side of the call-outs, in process: start-up data from the
// settings, integers in memory, asset folders from the asset root, and the
// advertisements as the library last set them, and the help web view, drawn
// over the game. Every call-out is logged and recorded.
class DesktopHost {
public:
    static DesktopHost& shared();

    DesktopHost() = default;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;
    virtual ~DesktopHost() = default;

    void configure(const DesktopHostSettings& settings) { mSettings = settings; }
    const DesktopHostSettings& settings() const { return mSettings; }
    // Back to a new host: settings, integers, record and shown state cleared.
    void reset();

    // Each call-out, in order, as its host method with its arguments:
    // "showBannerAdsJni(10, 20, 300, 50, banner-id)".
    const std::vector<std::string>& calls() const { return mCalls; }
    void record(const std::string& call);

    void setInt(const std::string& key, int value) { mIntegers[key] = value; }
    int getInt(const std::string& key, int defaultValue) const;

    // The top-level folder names under the asset root, sorted by name.
    std::vector<std::string> assetFolders() const;
    // The settings' asset root, or the file utilities' first search path.
    std::string assetRoot() const;

    struct Ads {
        int sdk = -1;  // none started
        bool enabled = false;
        bool bannerShown = false;
        bool bannerVisible = false;
        HostRect banner;
        std::string bannerId;
        int interstitials = 0;
    };
    Ads& ads() { return mAds; }
    DesktopWebView& webView() { return mWebView; }
    // Whether an opened web view reports itself ready; on by default.
    void setWebViewReportsReady(bool reports) { mWebViewReportsReady = reports; }
    bool webViewReportsReady() const { return mWebViewReportsReady; }

private:
    DesktopHostSettings mSettings;
    std::vector<std::string> mCalls;
    std::map<std::string, int> mIntegers;
    Ads mAds;
    DesktopWebView mWebView;
    bool mWebViewReportsReady = true;
};

}  // namespace host::desktop
