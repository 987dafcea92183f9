#include "config/ConfigurationManager.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/Value.h"
#include "host/HostInbox.h"

namespace jox {

namespace {

const char* const kTag = "ConfigurationManager";
const char* const kDefaultAdSDK = "MopUb";
// A "res.cfg" entry fits a window side within this many pixels either way.
constexpr float kScaleWidthTolerance = 60;

bool is(const char* value, const char* expected) { return value && std::strcmp(value, expected) == 0; }

// Any value other than the two named leaves the switch as it is.
void applySwitch(bool& flag, const char* value, const char* onValue, const char* offValue) {
    if (is(value, onValue))
        flag = true;
    else if (is(value, offValue))
        flag = false;
}

// atoi's reading without its undefined overflow.
int decimal(const char* text) {
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The application name becomes part of a file name on the device: one path
// component, nothing that climbs out of the storage folder.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

}  // namespace

const char* lookup(const char* name, const char** attributes) {
    if (!attributes || !name) return nullptr;
    for (const char** at = attributes; at[0] && at[1]; at += 2)
        if (std::strcmp(at[0], name) == 0) return at[1];
    return nullptr;
}

ConfigurationManager* ConfigurationManager::sharedConfigurationManager() {
    static ConfigurationManager* instance = new ConfigurationManager();
    return instance;
}

void ConfigurationManager::startElement(void*, const char* name, const char** attributes) {
    if (!name) return;
    if (std::strcmp(name, "ads") == 0) {
        applySwitch(mAdsEnabled, lookup("support", attributes), "on", "off");
    } else if (std::strcmp(name, "ads-sdk") == 0) {
        const char* sdk = lookup("name", attributes);
        if (mAdsEnabled && sdk) mAdSDK = sdk;
    } else if (std::strcmp(name, "splash") == 0) {
        applySwitch(mSplashEnabled, lookup("support", attributes), "on", "off");
    } else if (std::strcmp(name, "splash-timeout") == 0) {
        const char* timeout = lookup("timeout", attributes);
        if (mSplashEnabled && timeout) mSplashTimeout = decimal(timeout);
    } else if (std::strcmp(name, "splash-path") == 0) {
        const char* path = lookup("path", attributes);
        if (mSplashEnabled && path) mCustomSplashPath = path;
    } else if (std::strcmp(name, "interstitial-timeout") == 0) {
        const char* timeout = lookup("timeout", attributes);
        // A host that never answers must not hold the seat on the splash.
        if (timeout) {
            const int seconds = decimal(timeout);
            mInterstitialTimeout = seconds >= 0 ? seconds : kDefaultInterstitialTimeout;
        }
    } else if (std::strcmp(name, "handset") == 0) {
        applySwitch(mHandsetEnabled, lookup("support", attributes), "on", "off");
    } else if (std::strcmp(name, "levels") == 0) {
        applySwitch(mAllLevelsUnlocked, lookup("all_unlocked", attributes), "true", "off");
    }
}

void ConfigurationManager::endElement(void*, const char*) {}

void ConfigurationManager::textHandler(void*, const char*, int) {}

bool ConfigurationManager::parseConfigFile() {
    engine::SaxParser parser;
    if (!parser.init("UTF-8")) return false;
    parser.setDelegator(this);
    engine::FileUtils& files = engine::FileUtils::shared();
    const bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    for (int number = 1; number < 100; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "%02dconfig.xml", number);
        if (!parser.parse(std::string(name))) break;
    }
    files.setPopupNotify(notify);
    return true;
}

void ConfigurationManager::overrideJOXConfig() {
    // Without an absolute storage folder the name would be looked up among
    // the application's own files, or at the file system's root.
    if (mSDCardPath.empty() || mSDCardPath.front() != '/' || !isPlainName(mApplicationName)) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "no device override for storage \"%s\", name \"%s\"",
                         mSDCardPath.c_str(), mApplicationName.c_str());
        return;
    }
    std::string path = mSDCardPath;
    if (path.back() != '/') path += '/';
    path += mApplicationName + "Config.xml";
    engine::SaxParser parser;
    if (!parser.init("UTF-8")) return;
    parser.setDelegator(this);
    engine::FileUtils& files = engine::FileUtils::shared();
    const bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    parser.parse(path);
    files.setPopupNotify(notify);
}

void ConfigurationManager::takeHostValues(const host::HostInbox& inbox) {
    if (inbox.textsRevision() == mHostRevision) return;
    const host::HostTexts texts = inbox.texts();
    mHostRevision = texts.revision;
    if (texts.versionNumber) mVersionNumber = *texts.versionNumber;
    if (texts.sdCardPath) mSDCardPath = *texts.sdCardPath;
    if (texts.applicationName) mApplicationName = *texts.applicationName;
}

const std::string& ConfigurationManager::getAdSDK() {
    if (mAdSDK.empty()) mAdSDK = kDefaultAdSDK;
    return mAdSDK;
}

const char* ConfigurationManager::getCustomSplashPath() const {
    return mCustomSplashPath.empty() ? nullptr : mCustomSplashPath.c_str();
}

void ConfigurationManager::InitScaleFactor() {
    const engine::ValueMap entries = engine::PlistReader::readDictionary("res.cfg");
    const engine::Size window = engine::Director::getInstance()->getOpenGLView()->getFrameSize();
    const float longer = window.height > window.width ? window.height : window.width;
    for (const engine::ValueMap::Entry& entry : entries) {
        const engine::ValueMap& sizes = entry.second.asDictionary();
        auto number = [&sizes](const char* key) {
            const engine::Value* value = sizes.find(key);
            return value ? value->asFloat() : 0.0f;
        };
        const float width = number("width");
        if (!(width - kScaleWidthTolerance < longer && longer < width + kScaleWidthTolerance)) continue;
        const float baseWidth = number("BaseWidth");
        const float baseHeight = number("BaseHeight");
        if (baseWidth <= 0 || baseHeight <= 0) {
            // A factor from a zero base would scale the game to infinity.
            engine::logPrint(engine::LogPriority::Debug, kTag, "res.cfg entry %s has no base size; skipped",
                             entry.first.c_str());
            continue;
        }
        mResourceRoot = entry.first;
        mScaleFactorX = width / baseWidth;
        mScaleFactorY = number("height") / baseHeight;
        return;
    }
}

}  // namespace jox
