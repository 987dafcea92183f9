#pragma once

#include <string>

#include "engine/io/SaxParser.h"

namespace host {
class HostInbox;
}

namespace jox {

// The value of the first attribute called `name` in a SAX attribute list
// (name, value, ..., null), or null.
const char* lookup(const char* name, const char** attributes);

// The installation's switches: ads, splash, handset, levels, read from the
// numbered configuration files and the device override, plus the values the
// host delivers at start-up. One per process, never destroyed; only the
// start-up sequence and the host entries change it.
class ConfigurationManager : public engine::SaxDelegate {
public:
    static constexpr int kDefaultInterstitialTimeout = 10;

    static ConfigurationManager* sharedConfigurationManager();

    void startElement(void* context, const char* name, const char** attributes) override;
    void endElement(void* context, const char* name) override;
    void textHandler(void* context, const char* text, int length) override;
    ~ConfigurationManager() override = default;

    // 01config.xml, 02config.xml, ... through the search paths, up to the
    // first that is missing or broken; false only without a parser.
    bool parseConfigFile();
    // <storage path>/<application name>Config.xml, when it is there.
    void overrideJOXConfig();
    // Scale factors and resource root from the "res.cfg" dictionary whose
    // width fits the window's longer side.
    void InitScaleFactor();

    bool enableAds() const { return mAdsEnabled; }
    // "MopUb" when no SDK was named.
    const std::string& getAdSDK();
    bool enableSplashScreen() const { return mSplashEnabled; }
    int splashTimeout() const { return mSplashTimeout; }
    // Null when no path was given.
    const char* getCustomSplashPath() const;
    bool enableGameLoadingScreen() const { return mGameLoadingEnabled; }
    bool ifHandsetEnabled() const { return mHandsetEnabled; }
    bool allLevelsUnlocked() const { return mAllLevelsUnlocked; }
    const std::string& getResourceRoot() const { return mResourceRoot; }

    void setVersionNumber(const char* text) { mVersionNumber = text ? text : ""; }
    const std::string& getVersionNumber() const { return mVersionNumber; }
    void setSDCardPath(const char* path) { mSDCardPath = path ? path : ""; }
    const std::string& getSDCardPath() const { return mSDCardPath; }
    void setApplicationName(const char* name) { mApplicationName = name ? name : ""; }
    const std::string& getApplicationName() const { return mApplicationName; }
    // Copies the start-up texts the host has delivered since the last take;
    // a text the host never sent leaves the value as it is.
    void takeHostValues(const host::HostInbox& inbox);

    // Seconds the splash waits for the host to report the full-screen
    // advertisement over before it moves on by itself.
    int interstitialTimeout() const { return mInterstitialTimeout; }

    // Back to the values of a new process; for tests.
    void Reset() { *this = ConfigurationManager(); }

    float mScaleFactorX = 1.0f;
    float mScaleFactorY = 1.0f;

protected:
    ConfigurationManager() = default;
    ConfigurationManager& operator=(const ConfigurationManager&) = default;

private:
    bool mAdsEnabled = false;
    bool mSplashEnabled = false;
    bool mGameLoadingEnabled = true;
    int mSplashTimeout = 3;
    bool mHandsetEnabled = false;
    bool mAllLevelsUnlocked = false;
    std::string mResourceRoot;
    std::string mCustomSplashPath;
    std::string mAdSDK;
    std::string mVersionNumber;
    std::string mSDCardPath;
    std::string mApplicationName;
    unsigned mHostRevision = 0;
    int mInterstitialTimeout = kDefaultInterstitialTimeout;
};

}  // namespace jox
