#pragma once

#include <string>

namespace jox {

// What the splash screen reads from the run-time configuration. The
// configuration provides it once it exists; until then the defaults below
// apply (ads off, 3 seconds, the loading layout, the sample unit id).
class ISplashSettings {
public:
    virtual ~ISplashSettings() = default;
    virtual bool enableAds() const = 0;
    // Whole seconds.
    virtual int splashTimeout() const = 0;
    // Empty when no custom picture is configured.
    virtual std::string getCustomSplashPath() const = 0;
    // The full-screen advertisement's unit id (34 characters).
    virtual std::string interstitialAdUnitId() const = 0;
    // Whole seconds the splash waits for the advertisement to be reported
    // over before it moves on by itself.
    virtual int interstitialTimeout() const = 0;
};

// What the main menu and the help pop-up read from the run-time
// configuration and the resource selection. Without it the version is
// empty, the resource folder is empty and the banner takes the sample id.
class IMenuSettings {
public:
    virtual ~IMenuSettings() = default;
    virtual std::string getVersionNumber() const = 0;
    // The chosen resolution folder's name, part of the help page address.
    virtual std::string selectedResourceFolder() const = 0;
    // The banner advertisement's unit id (16 hexadecimal digits).
    virtual std::string bannerAdUnitId() const = 0;
};

// Installed at start-up; null goes back to the defaults. Caller-owned.
void SetSplashSettings(const ISplashSettings* settings);
void SetMenuSettings(const IMenuSettings* settings);

// The installed settings' values, or the defaults.
namespace menusettings {
constexpr int kDefaultSplashTimeout = 3;
constexpr int kDefaultInterstitialTimeout = 10;
constexpr const char* kDefaultInterstitialAdUnitId = "ca-app-pub-0000000000000000/000000";
constexpr const char* kDefaultBannerAdUnitId = "0000000000000000";

bool EnableAds();
int SplashTimeout();
std::string CustomSplashPath();
std::string InterstitialAdUnitId();
int InterstitialTimeout();
std::string VersionNumber();
std::string ResourceFolder();
std::string BannerAdUnitId();
}  // namespace menusettings

}  // namespace jox
