#pragma once

namespace JOXIntegratedAds {

// The bridge to the host's advertising class: each operation is one host
// call. One per process, kept for its life.
class JoxIntegratedAds {
public:
    static JoxIntegratedAds* adsEngine();
    virtual ~JoxIntegratedAds() = default;

    // 0 starts MoPub, 1 AdMob.
    virtual void initAds(int sdk);
    // Rectangles are device pixels, origin top left, y downwards.
    virtual void showBannerAds(int x, int y, int width, int height, const char* adUnitId);
    virtual void SetAdsPosition(int x, int y, int width, int height);
    // The host's interstitial call takes no unit id; the id stays here.
    virtual void showInterstitialAds(const char* adUnitId);
    virtual void SetAdsVisibility(bool visible);
    virtual void removeAds();
    virtual void disableAds();

protected:
    JoxIntegratedAds() = default;
};

}  // namespace JOXIntegratedAds

// What the screens ask of advertising. Nothing reaches the host until an
// SDK has been registered, so with ads switched off every call is dropped.
class AdsInterface {
public:
    static AdsInterface* sharedAdsInterface();
    AdsInterface() = default;
    virtual ~AdsInterface() = default;

    // Starts the SDK of that name ("MopUb" or "AdMob") on the first call;
    // any name, known or not, lets later calls through.
    virtual void registerAds(const char* name);
    virtual void showBannerAds(int x, int y, int width, int height, const char* adUnitId);
    virtual void SetAdsPosition(int x, int y, int width, int height);
    virtual void showInterstitialAds(const char* adUnitId);
    virtual void removeAds();
    virtual void SetAdsVisibility(bool visible);
    // Switches the host's advertising off; the registration stays, so
    // later calls still reach the host, which decides what they mean then.
    virtual void unRegisterAds();

    bool isRegistered() const { return mRegistered; }
    // Back to unregistered; for tests.
    void Reset() { mRegistered = false; }

private:
    static JOXIntegratedAds::JoxIntegratedAds* bridge() { return JOXIntegratedAds::JoxIntegratedAds::adsEngine(); }

    bool mRegistered = false;
};
