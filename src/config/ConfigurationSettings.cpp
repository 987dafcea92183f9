#include "config/ConfigurationSettings.h"

#include "config/ConfigurationManager.h"
#include "config/TargetResourceUtil.h"

namespace jox {

namespace {
const ConfigurationManager& configuration() { return *ConfigurationManager::sharedConfigurationManager(); }
}  // namespace

bool ScreenFlowConfiguration::enableSplashScreen() const { return configuration().enableSplashScreen(); }

bool ScreenFlowConfiguration::enableGameLoadingScreen() const { return configuration().enableGameLoadingScreen(); }

float GameWorldConfiguration::ScaleFactorX() const { return configuration().mScaleFactorX; }

bool HandSetConfiguration::ifHandsetEnabled() const { return configuration().ifHandsetEnabled(); }

bool SplashConfiguration::enableAds() const { return configuration().enableAds(); }

int SplashConfiguration::splashTimeout() const { return configuration().splashTimeout(); }

std::string SplashConfiguration::getCustomSplashPath() const {
    const char* path = configuration().getCustomSplashPath();
    return path ? path : "";
}

std::string SplashConfiguration::interstitialAdUnitId() const { return menusettings::kDefaultInterstitialAdUnitId; }

int SplashConfiguration::interstitialTimeout() const { return configuration().interstitialTimeout(); }

std::string MenuConfiguration::getVersionNumber() const { return configuration().getVersionNumber(); }

std::string MenuConfiguration::selectedResourceFolder() const {
    ResourceData* folder = TargetResourceUtil::sharedTargetResUtil()->getSelectedResourceData();
    return folder ? folder->getFolderName() : "";
}

std::string MenuConfiguration::bannerAdUnitId() const { return menusettings::kDefaultBannerAdUnitId; }

}  // namespace jox
