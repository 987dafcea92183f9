#include "host/AdsInterface.h"

#include <cstring>

#include "engine/core/Log.h"
#include "host/HostCalls.h"

namespace {
constexpr const char* kTag = "libJoxAndroidIntegratedAds";
constexpr int kSdkMoPub = 0;
constexpr int kSdkAdMob = 1;
}  // namespace

namespace JOXIntegratedAds {

JoxIntegratedAds* JoxIntegratedAds::adsEngine() {
    static JoxIntegratedAds* instance = new JoxIntegratedAds();
    return instance;
}

void JoxIntegratedAds::initAds(int sdk) { initAdsJNI(sdk); }

void JoxIntegratedAds::showBannerAds(int x, int y, int width, int height, const char* adUnitId) {
    showBannerAdsJNI(x, y, width, height, adUnitId);
}

void JoxIntegratedAds::SetAdsPosition(int x, int y, int width, int height) { SetAdsPositionJNI(x, y, width, height); }

void JoxIntegratedAds::showInterstitialAds(const char*) { showInterstitialAdsJNI(); }

void JoxIntegratedAds::SetAdsVisibility(bool visible) { SetAdsVisibilityJNI(visible); }

void JoxIntegratedAds::removeAds() { removeAdsJNI(); }

void JoxIntegratedAds::disableAds() { disableAdsJNI(); }

}  // namespace JOXIntegratedAds

AdsInterface* AdsInterface::sharedAdsInterface() {
    static AdsInterface* instance = new AdsInterface();
    return instance;
}

void AdsInterface::registerAds(const char* name) {
    const char* sdk = name ? name : "";
    engine::logPrint(engine::LogPriority::Info, kTag, "Register Ads of %s ", sdk);
    if (mRegistered) return;
    if (std::strcmp(sdk, "MopUb") == 0) {
        engine::logPrint(engine::LogPriority::Info, kTag, "Ads Registered of MopUb");
        bridge()->initAds(kSdkMoPub);
    } else if (std::strcmp(sdk, "AdMob") == 0) {
        engine::logPrint(engine::LogPriority::Info, kTag, "Ads Registered of admob");
        bridge()->initAds(kSdkAdMob);
    }
    mRegistered = true;
}

void AdsInterface::showBannerAds(int x, int y, int width, int height, const char* adUnitId) {
    if (mRegistered) bridge()->showBannerAds(x, y, width, height, adUnitId);
}

void AdsInterface::SetAdsPosition(int x, int y, int width, int height) {
    if (mRegistered) bridge()->SetAdsPosition(x, y, width, height);
}

void AdsInterface::showInterstitialAds(const char* adUnitId) {
    if (mRegistered) bridge()->showInterstitialAds(adUnitId);
}

void AdsInterface::removeAds() {
    if (mRegistered) bridge()->removeAds();
}

void AdsInterface::SetAdsVisibility(bool visible) {
    if (mRegistered) bridge()->SetAdsVisibility(visible);
}

void AdsInterface::unRegisterAds() {
    if (mRegistered) bridge()->disableAds();
}
