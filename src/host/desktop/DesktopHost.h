#pragma once

#include <map>
#include <string>
#include <vector>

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

struct HostRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The host's side of the call-outs, in process: start-up data from the
// settings, integers in memory, asset folders from the asset root, and the
// advertisements and help web view as the library last set them, for the
// runner to draw over the game. Every call-out is logged and recorded.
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

    struct Ads {
        int sdk = -1;  // none started
        bool enabled = false;
        bool bannerShown = false;
        bool bannerVisible = false;
        HostRect banner;
        std::string bannerId;
        int interstitials = 0;
    };
    struct WebView {
        bool open = false;
        HostRect frame;
        std::string url;
    };
    Ads& ads() { return mAds; }
    WebView& webView() { return mWebView; }
    // Whether an opened web view reports itself ready (at the next frame);
    // on by default.
    void setWebViewReportsReady(bool reports) { mWebViewReportsReady = reports; }
    bool webViewReportsReady() const { return mWebViewReportsReady; }

private:
    DesktopHostSettings mSettings;
    std::vector<std::string> mCalls;
    std::map<std::string, int> mIntegers;
    Ads mAds;
    WebView mWebView;
    bool mWebViewReportsReady = true;
};

}  // namespace host::desktop
