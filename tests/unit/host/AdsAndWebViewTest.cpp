#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "host/AdsInterface.h"
#include "host/WebViewInterface.h"
#include "host/desktop/DesktopHost.h"
#include "unit/engine/EngineTest.h"

namespace {

using host::desktop::DesktopHost;
using Strings = std::vector<std::string>;

// A fresh advertising façade per test over the recording desktop host.
class AdsAndWebViewTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DesktopHost::shared().reset();
        engine::setLogSink([this](const engine::LogLine& line) {
            if (line.tag == "libJoxAndroidIntegratedAds") log.push_back(line.text);
        });
    }
    void TearDown() override {
        engine::setLogSink({});
        DesktopHost::shared().reset();
        EngineTest::TearDown();
    }

    // Every advertising call once.
    void callAll() {
        ads.showBannerAds(1, 2, 3, 4, "00112233aabbccdd");
        ads.SetAdsPosition(5, 6, 7, 8);
        ads.SetAdsVisibility(true);
        ads.showInterstitialAds("ca-app-pub-0000000000000000/000000");
        ads.removeAds();
        ads.unRegisterAds();
    }

    static const Strings& calls() { return DesktopHost::shared().calls(); }

    AdsInterface ads;
    Strings log;
};

TEST_F(AdsAndWebViewTest, NothingReachesTheHostBeforeRegistration) {
    callAll();
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(ads.isRegistered());
}

TEST_F(AdsAndWebViewTest, RegistrationStartsTheNamedSdkOnceAndAnyNameOpensTheWay) {
    struct Case {
        const char* name;
        Strings start;  // host calls of the first registration
        Strings log;
    };
    const Case cases[] = {
        {"MopUb", {"initAdsJni(0)"}, {"Register Ads of MopUb ", "Ads Registered of MopUb"}},
        {"AdMob", {"initAdsJni(1)"}, {"Register Ads of AdMob ", "Ads Registered of admob"}},
        {"admob", {}, {"Register Ads of admob "}},
        {nullptr, {}, {"Register Ads of  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "null");
        DesktopHost::shared().reset();
        log.clear();
        ads.Reset();
        ads.registerAds(c.name);
        EXPECT_TRUE(ads.isRegistered());
        EXPECT_EQ(calls(), c.start);
        EXPECT_EQ(log, c.log);

        // Every later call is forwarded, whichever SDK started; the
        // interstitial's unit id never travels.
        DesktopHost::shared().reset();
        callAll();
        EXPECT_EQ(calls(), (Strings{"showBannerAdsJni(1, 2, 3, 4, 00112233aabbccdd)", "SetAdsPositionJni(5, 6, 7, 8)",
                                    "SetAdsVisibilityJni(true)", "showInterstitialAdsJni()", "removeAdsJni()",
                                    "disableAdsJni()"}));
    }
}

TEST_F(AdsAndWebViewTest, ASecondRegistrationOnlyLogsAndUnregisteringKeepsTheWayOpen) {
    ads.registerAds("MopUb");
    ads.registerAds("AdMob");
    EXPECT_EQ(calls(), Strings{"initAdsJni(0)"});
    EXPECT_EQ(DesktopHost::shared().ads().sdk, 0);
    EXPECT_EQ(log.back(), "Register Ads of AdMob ");

    ads.unRegisterAds();
    EXPECT_TRUE(ads.isRegistered());
    ads.SetAdsVisibility(false);
    EXPECT_EQ(calls(), (Strings{"initAdsJni(0)", "disableAdsJni()", "SetAdsVisibilityJni(false)"}));
}

TEST_F(AdsAndWebViewTest, TheWebViewForwardsEveryCallOpenOrNot) {
    WebViewInterface* view = WebViewInterface::sharedWebViewInterface();
    view->scrollWebView(WebViewInterface::kScrollUp);
    view->initWebView(10, 20, 640, 360, "file:///android_asset/R/Localization/Text/EN/help.html");
    view->scrollWebView(WebViewInterface::kScrollDown);
    view->removeWebView();
    view->scrollWebView(WebViewInterface::kScrollDown);
    EXPECT_EQ(calls(), (Strings{"scrollWebView(1)",
                                "initWebView(10, 20, 640, 360, file:///android_asset/R/Localization/Text/EN/help.html)",
                                "scrollWebView(2)", "removeWebView()", "scrollWebView(2)"}));
}

}  // namespace
