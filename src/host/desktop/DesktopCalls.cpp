// The call-outs answered in process by the desktop host, as the Java host
// answers them: the start-up data and the asset folders are delivered to the
// host inbox before the call returns, and the web view reports itself ready
// from inside the call that opens it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/HostCalls.h"
#include "host/HostInbox.h"
#include "host/desktop/DesktopHost.h"

using host::desktop::DesktopHost;

namespace {

std::string text(const char* value) { return value ? value : ""; }

std::string rect(int x, int y, int width, int height) {
    return std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) + ", " + std::to_string(height);
}

DesktopHost& desktopHost() { return DesktopHost::shared(); }

}  // namespace

extern "C" void GetConfigurationDataJNI() {
    desktopHost().record("GetConfigurationDataJni()");
    const host::desktop::DesktopHostSettings& settings = desktopHost().settings();
    host::HostInbox* inbox = host::sharedHostInbox();
    inbox->readVersionNumber(settings.versionNumber);
    inbox->readSDCardPath(settings.sdCardPath);
    inbox->readApplicationName(settings.applicationName);
}

extern "C" bool getDeviceLanguageJNI(char* tag, int capacity) {
    // The desktop's language is its locale.
    const char* locale = std::getenv("LC_ALL");
    if (!locale || !*locale) locale = std::getenv("LANG");
    if (!tag || capacity <= 0) return false;
    std::snprintf(tag, static_cast<size_t>(capacity), "%s", locale ? locale : "");
    return tag[0] != '\0';
}

extern "C" void endApplicationJNI() { desktopHost().record("endApplicationJni()"); }

extern "C" void setIntJNI(const char* key, int value) {
    desktopHost().record("setInt(" + text(key) + ", " + std::to_string(value) + ")");
    desktopHost().setInt(text(key), value);
}

extern "C" int getIntJNI(const char* key, int defaultValue) {
    desktopHost().record("getInt(" + text(key) + ", " + std::to_string(defaultValue) + ")");
    return desktopHost().getInt(text(key), defaultValue);
}

extern "C" void initAdsJNI(int sdk) {
    desktopHost().record("initAdsJni(" + std::to_string(sdk) + ")");
    desktopHost().ads().sdk = sdk;
    desktopHost().ads().enabled = true;
}

extern "C" void showBannerAdsJNI(int x, int y, int width, int height, const char* adUnitId) {
    desktopHost().record("showBannerAdsJni(" + rect(x, y, width, height) + ", " + text(adUnitId) + ")");
    DesktopHost::Ads& ads = desktopHost().ads();
    ads.bannerShown = ads.bannerVisible = true;
    ads.banner = {x, y, width, height};
    ads.bannerId = text(adUnitId);
}

extern "C" void SetAdsPositionJNI(int x, int y, int width, int height) {
    desktopHost().record("SetAdsPositionJni(" + rect(x, y, width, height) + ")");
    desktopHost().ads().banner = {x, y, width, height};
}

extern "C" void SetAdsVisibilityJNI(bool visible) {
    desktopHost().record(std::string("SetAdsVisibilityJni(") + (visible ? "true" : "false") + ")");
    desktopHost().ads().bannerVisible = visible;
}

extern "C" void showInterstitialAdsJNI() {
    desktopHost().record("showInterstitialAdsJni()");
    ++desktopHost().ads().interstitials;
}

extern "C" void removeAdsJNI() {
    desktopHost().record("removeAdsJni()");
    desktopHost().ads().bannerShown = desktopHost().ads().bannerVisible = false;
}

extern "C" void disableAdsJNI() {
    desktopHost().record("disableAdsJni()");
    DesktopHost::Ads& ads = desktopHost().ads();
    ads.enabled = ads.bannerShown = ads.bannerVisible = false;
}

extern "C" void initWebViewJNI(int x, int y, int width, int height, const char* url) {
    desktopHost().record("initWebView(" + rect(x, y, width, height) + ", " + text(url) + ")");
    desktopHost().webView().open({x, y, width, height}, text(url), desktopHost().assetRoot());
    // Even a page that could not be shown can be scrolled and left.
    if (desktopHost().webViewReportsReady()) host::sharedHostInbox()->helpInitialized();
}

extern "C" void removeWebViewJNI() {
    desktopHost().record("removeWebView()");
    desktopHost().webView().close();
}

extern "C" void scrollWebViewJNI(int direction) {
    desktopHost().record("scrollWebView(" + std::to_string(direction) + ")");
    desktopHost().webView().scroll(direction);
}

extern "C" void initJoxUtilsJNI() {
    desktopHost().record("initJoxUtilsJni()");
    host::sharedHostInbox()->receiveAssetFolders(desktopHost().assetFolders());
}
