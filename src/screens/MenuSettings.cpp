#include "screens/IMenuSettings.h"

namespace jox {

namespace {
const ISplashSettings* sSplash = nullptr;
const IMenuSettings* sMenu = nullptr;
}  // namespace

void SetSplashSettings(const ISplashSettings* settings) { sSplash = settings; }
void SetMenuSettings(const IMenuSettings* settings) { sMenu = settings; }

namespace menusettings {

bool EnableAds() { return sSplash ? sSplash->enableAds() : false; }
int SplashTimeout() { return sSplash ? sSplash->splashTimeout() : kDefaultSplashTimeout; }
std::string CustomSplashPath() { return sSplash ? sSplash->getCustomSplashPath() : std::string(); }
std::string InterstitialAdUnitId() { return sSplash ? sSplash->interstitialAdUnitId() : kDefaultInterstitialAdUnitId; }
int InterstitialTimeout() { return sSplash ? sSplash->interstitialTimeout() : kDefaultInterstitialTimeout; }
std::string VersionNumber() { return sMenu ? sMenu->getVersionNumber() : std::string(); }
std::string ResourceFolder() { return sMenu ? sMenu->selectedResourceFolder() : std::string(); }
std::string BannerAdUnitId() { return sMenu ? sMenu->bannerAdUnitId() : kDefaultBannerAdUnitId; }

}  // namespace menusettings

}  // namespace jox
