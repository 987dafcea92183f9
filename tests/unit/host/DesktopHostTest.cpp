#include "host/desktop/DesktopHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "host/CDataStorage.h"
#include "host/HostCalls.h"
#include "host/HostInbox.h"
#include "host/JoxJniHelper.h"
#include "unit/engine/EngineTest.h"

namespace {

using host::desktop::DesktopHost;
using Strings = std::vector<std::string>;

class DesktopHostTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DesktopHost::shared().reset();
        inbox.reset();
    }
    void TearDown() override {
        inbox.reset();
        DesktopHost::shared().reset();
        engine::setLogSink({});
        EngineTest::TearDown();
    }

    static const Strings& calls() { return DesktopHost::shared().calls(); }

    host::HostInbox& inbox = *host::sharedHostInbox();
};

TEST_F(DesktopHostTest, StartUpDataArrivesFromTheSettingsBeforeTheCallReturns) {
    DesktopHost::shared().configure({"2.0.1", "/tmp/seat", "Tintpool", ""});
    JoxJniHelper::JoxJniHelper::startupEngine()->GetConfigurationData();
    EXPECT_EQ(inbox.versionNumber(), "2.0.1");
    EXPECT_EQ(inbox.sdCardPath(), "/tmp/seat");
    EXPECT_EQ(inbox.applicationName(), "Tintpool");
    EXPECT_EQ(calls(), Strings{"GetConfigurationDataJni()"});
}

TEST_F(DesktopHostTest, IntegersAreKeptByKeyWithTheDefaultForOthers) {
    CDataStorage::setInteger("level", 4);
    CDataStorage::setInteger("level", 6);
    CDataStorage::setInteger(nullptr, 1);
    EXPECT_EQ(CDataStorage::getInteger("level", 5), 6);
    EXPECT_EQ(CDataStorage::getInteger("score", 5), 5);
    EXPECT_EQ(CDataStorage::getInteger("", 0), 1);
    EXPECT_EQ(calls(), (Strings{"setInt(level, 4)", "setInt(level, 6)", "setInt(, 1)", "getInt(level, 5)",
                                "getInt(score, 5)", "getInt(, 0)"}));
}

class DesktopAssetFolderTest : public DesktopHostTest {
protected:
    void SetUp() override {
        DesktopHostTest::SetUp();
        root = std::filesystem::temp_directory_path() /
               ("tintpool-host-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        for (const char* folder : {"Resource1280x720", "Audio", "resource800", "Resources-old", "Resource1024x768"})
            std::filesystem::create_directories(root / folder);
        std::ofstream(root / "ResourceNotes.txt") << "a file, not a folder";
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        DesktopHostTest::TearDown();
    }

    std::filesystem::path root;
};

TEST_F(DesktopAssetFolderTest, ResolutionFoldersOfTheAssetRootAreDeliveredByName) {
    DesktopHost::shared().configure({"", "", "", root.string()});
    initJoxUtilsJNI();
    EXPECT_EQ(inbox.resourceFolders(), (Strings{"Resource1024x768", "Resource1280x720", "Resources-old"}));
}

TEST_F(DesktopAssetFolderTest, WithoutASetRootTheFirstSearchPathIsListed) {
    engine::FileUtils::shared().setSearchPaths({root.string(), "elsewhere"});
    initJoxUtilsJNI();
    engine::FileUtils::shared().setSearchPaths({});
    EXPECT_EQ(inbox.resourceFolders().size(), 3u);
}

TEST_F(DesktopAssetFolderTest, AMissingRootDeliversNoFolderAndSaysWhy) {
    Strings log;
    engine::setLogSink([&](const engine::LogLine& line) { log.push_back(line.text); });
    DesktopHost::shared().configure({"", "", "", (root / "absent").string()});
    initJoxUtilsJNI();
    EXPECT_TRUE(inbox.resourceFolders().empty());
    std::string reason = "Cannot list asset folders of " + (root / "absent").string();
    EXPECT_TRUE(
        std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(reason, 0) == 0; }));
}

TEST_F(DesktopHostTest, AdvertisementsShowWhatTheLibraryLastAskedFor) {
    DesktopHost::Ads& ads = DesktopHost::shared().ads();
    initAdsJNI(0);
    showBannerAdsJNI(10, 20, 320, 50, "0123456789abcdef");
    SetAdsPositionJNI(30, 40, 300, 60);
    SetAdsVisibilityJNI(false);
    EXPECT_EQ(ads.sdk, 0);
    EXPECT_TRUE(ads.enabled);
    EXPECT_TRUE(ads.bannerShown);
    EXPECT_FALSE(ads.bannerVisible);
    EXPECT_EQ(ads.banner.x, 30);
    EXPECT_EQ(ads.banner.height, 60);
    EXPECT_EQ(ads.bannerId, "0123456789abcdef");

    SetAdsVisibilityJNI(true);
    EXPECT_TRUE(ads.bannerVisible);
    showInterstitialAdsJNI();
    showInterstitialAdsJNI();
    EXPECT_EQ(ads.interstitials, 2);
    removeAdsJNI();
    EXPECT_FALSE(ads.bannerShown);
    EXPECT_TRUE(ads.enabled);
    disableAdsJNI();
    EXPECT_FALSE(ads.enabled);

    EXPECT_EQ(calls(),
              (Strings{"initAdsJni(0)", "showBannerAdsJni(10, 20, 320, 50, 0123456789abcdef)",
                       "SetAdsPositionJni(30, 40, 300, 60)", "SetAdsVisibilityJni(false)", "SetAdsVisibilityJni(true)",
                       "showInterstitialAdsJni()", "showInterstitialAdsJni()", "removeAdsJni()", "disableAdsJni()"}));
}

TEST_F(DesktopHostTest, TheWebViewReportsItselfReadyInsideTheCallThatOpensIt) {
    const char* page = "file:///android_asset/Resource1280x720/Localization/Text/EN/help.html";
    initWebViewJNI(5, 6, 700, 400, page);
    const host::desktop::DesktopWebView& view = DesktopHost::shared().webView();
    EXPECT_TRUE(view.isOpen());
    EXPECT_EQ(view.url(), page);
    EXPECT_EQ(view.frame().width, 700);
    EXPECT_EQ(inbox.helpInitializedCount(), 1);
    EXPECT_EQ(engine::Director::getInstance()->getOverlay(), view.overlay());
    runFrames(2);
    EXPECT_EQ(inbox.helpInitializedCount(), 1);

    scrollWebViewJNI(2);
    removeWebViewJNI();
    EXPECT_FALSE(view.isOpen());
    EXPECT_EQ(engine::Director::getInstance()->getOverlay(), nullptr);
    // Scrolling without a page is the host's to ignore.
    scrollWebViewJNI(1);
    EXPECT_EQ(calls(), (Strings{std::string("initWebView(5, 6, 700, 400, ") + page + ")", "scrollWebView(2)",
                                "removeWebView()", "scrollWebView(1)"}));
}

}  // namespace
