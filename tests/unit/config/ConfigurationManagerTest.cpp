#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigurationManager.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/io/FileUtils.h"
#include "host/HostInbox.h"

namespace {

using jox::ConfigurationManager;

std::string fixture(const std::string& name) { return std::string(TINTPOOL_FIXTURES) + "/config/" + name; }

// A configuration as a new process has it, the case's folder as the only
// search path.
class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        mSavedPaths = engine::FileUtils::shared().getSearchPaths();
        configuration()->Reset();
    }
    void TearDown() override {
        configuration()->Reset();
        engine::FileUtils::shared().setSearchPaths(mSavedPaths);
        engine::FileUtils::shared().setPopupNotify(true);
    }
    static ConfigurationManager* configuration() { return ConfigurationManager::sharedConfigurationManager(); }
    static void readCase(const std::string& name) {
        engine::FileUtils::shared().setSearchPaths({fixture(name)});
        ASSERT_TRUE(configuration()->parseConfigFile());
    }

    std::vector<std::string> mSavedPaths;
};

struct Settings {
    bool ads;
    std::string sdk;
    bool splash;
    int timeout;
    const char* splashPath;
    bool handset;
    bool levels;
    int adTimeout = ConfigurationManager::kDefaultInterstitialTimeout;
};

struct ParseCase {
    const char* folder;
    Settings expected;
};

class ParseTest : public ConfigurationTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseTest, AppliesTheFilesElementByElement) {
    const ParseCase& c = GetParam();
    readCase(c.folder);
    ConfigurationManager* read = configuration();
    EXPECT_EQ(read->enableAds(), c.expected.ads);
    EXPECT_EQ(read->getAdSDK(), c.expected.sdk);
    EXPECT_EQ(read->enableSplashScreen(), c.expected.splash);
    EXPECT_EQ(read->splashTimeout(), c.expected.timeout);
    if (c.expected.splashPath)
        EXPECT_STREQ(read->getCustomSplashPath(), c.expected.splashPath);
    else
        EXPECT_EQ(read->getCustomSplashPath(), nullptr);
    EXPECT_EQ(read->ifHandsetEnabled(), c.expected.handset);
    EXPECT_EQ(read->allLevelsUnlocked(), c.expected.levels);
    EXPECT_EQ(read->interstitialTimeout(), c.expected.adTimeout);
    EXPECT_TRUE(read->enableGameLoadingScreen());
}

INSTANTIATE_TEST_SUITE_P(Files, ParseTest,
                         ::testing::Values(
                             // ads, sdk, splash, timeout, path, handset, levels, advertisement time-out
                             ParseCase{"none", {false, "MopUb", false, 3, nullptr, false, false}},
                             ParseCase{"sdk-before-ads", {true, "MopUb", false, 3, nullptr, false, false}},
                             ParseCase{"sdk-in-second", {true, "AdMob", false, 3, nullptr, false, false}},
                             ParseCase{"gap", {false, "MopUb", true, 3, nullptr, false, false}},
                             ParseCase{"splash-off-timeout", {false, "MopUb", false, 3, nullptr, false, false}},
                             ParseCase{"handset-capitals", {false, "MopUb", false, 3, nullptr, false, false}},
                             ParseCase{"levels", {false, "MopUb", false, 3, nullptr, false, true}},
                             ParseCase{"levels-off", {false, "MopUb", false, 3, nullptr, false, false}},
                             ParseCase{"empty-splash-path", {false, "MopUb", true, 3, nullptr, false, false}},
                             ParseCase{"broken-second", {true, "MopUb", true, 9, nullptr, false, false}},
                             ParseCase{"nested", {true, "AdMob", true, 12, "Sprites/splash.png", true, false, 4}},
                             ParseCase{"timeout-text", {false, "MopUb", true, 0, nullptr, false, false}},
                             // A negative time-out goes back to the default, not to the earlier file's.
                             ParseCase{"later-wins", {true, "MopUb", false, 3, nullptr, false, false}}),
                         [](const ::testing::TestParamInfo<ParseCase>& info) {
                             std::string name = info.param.folder;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST_F(ConfigurationTest, ParsingLeavesTheMissingFileNotificationAsItWas) {
    engine::FileUtils::shared().setPopupNotify(true);
    readCase("gap");
    EXPECT_TRUE(engine::FileUtils::shared().isPopupNotify());
}

TEST_F(ConfigurationTest, LookupTakesTheFirstExactName) {
    const char* attributes[] = {"Support", "a", "support", "b", "support", "c", nullptr};
    EXPECT_STREQ(jox::lookup("support", attributes), "b");
    EXPECT_EQ(jox::lookup("suppor", attributes), nullptr);
    EXPECT_EQ(jox::lookup("support", nullptr), nullptr);
}

struct OverrideCase {
    const char* what;
    std::string storage;
    const char* name;
    bool splashAfter;
};

TEST_F(ConfigurationTest, DeviceOverrideFollowsStorageAndName) {
    const OverrideCase cases[] = {
        {"override read", fixture("device"), "Seat", false},
        {"storage path with a slash", fixture("device") + "/", "Seat", false},
        {"no such file", fixture("device"), "Other", true},
        {"broken file: what came before the fault counts", fixture("device"), "Broken", false},
        {"relative storage is not looked up among the assets", "device", "Seat", true},
        {"no storage path", "", "Seat", true},
        {"a name that climbs out of the storage folder", fixture("device/sub"), "../Seat", true},
        {"no name", fixture("device"), "", true},
    };
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(c.what);
        configuration()->Reset();
        // The relative case would find device/SeatConfig.xml here.
        engine::FileUtils::shared().setSearchPaths({fixture("")});
        readCase("empty-splash-path");
        configuration()->setSDCardPath(c.storage.c_str());
        configuration()->setApplicationName(c.name);
        configuration()->overrideJOXConfig();
        EXPECT_EQ(configuration()->enableSplashScreen(), c.splashAfter);
        // The SDK element of the override needs ads on, which it is not.
        EXPECT_EQ(configuration()->getAdSDK(), "MopUb");
    }
}

TEST_F(ConfigurationTest, HostValuesAreTakenFromTheInboxAsTheyArrive) {
    host::HostInbox inbox;
    std::string version = "2.4.1";
    inbox.readVersionNumber(version);
    version = "changed";
    configuration()->setSDCardPath("/kept");
    configuration()->takeHostValues(inbox);
    EXPECT_EQ(configuration()->getVersionNumber(), "2.4.1");
    // A text the host has not sent leaves the value alone.
    EXPECT_EQ(configuration()->getSDCardPath(), "/kept");

    // Nothing new arrived: a value set since stays.
    configuration()->setVersionNumber(nullptr);
    configuration()->takeHostValues(inbox);
    EXPECT_EQ(configuration()->getVersionNumber(), "");

    inbox.readSDCardPath("/sdcard/data");
    inbox.readApplicationName("Tintpool");
    configuration()->takeHostValues(inbox);
    EXPECT_EQ(configuration()->getVersionNumber(), "2.4.1");
    EXPECT_EQ(configuration()->getSDCardPath(), "/sdcard/data");
    EXPECT_EQ(configuration()->getApplicationName(), "Tintpool");
}

struct ScaleCase {
    float width, height;
    const char* root;
    float x, y;
};

TEST_F(ConfigurationTest, ScaleFactorsFromTheFirstFittingEntry) {
    const ScaleCase cases[] = {
        {1280, 800, "Wide", 1.0f, 800.0f / 720},
        {1300, 800, "Wide", 1.0f, 800.0f / 720},                 // first fit wins over a closer one
        {1340, 800, "Wider", 1.0f * 1300 / 1280, 800.0f / 720},  // the bounds are strict
        {1024, 600, "Small", 0.8f, 768.0f / 720},                // an entry without a base size is skipped
        {800, 1920, "Big", 1.5f, 1.5f},                          // portrait: the longer side counts
        {700, 500, "", 1.0f, 1.0f},                              // nothing fits: nothing changes
    };
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size saved = view->getFrameSize();
    engine::FileUtils::shared().setSearchPaths({fixture("scale")});
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        configuration()->Reset();
        view->setFrameSize(c.width, c.height);
        configuration()->InitScaleFactor();
        EXPECT_EQ(configuration()->getResourceRoot(), c.root);
        EXPECT_FLOAT_EQ(configuration()->mScaleFactorX, c.x);
        EXPECT_FLOAT_EQ(configuration()->mScaleFactorY, c.y);
    }
    view->setFrameSize(saved.width, saved.height);
}

}  // namespace
