#include "screens/StartUpScenes.h"

#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "screens/MainMenuScene.h"
#include "unit/screens/MenuScreensTest.h"

namespace {

using menutest::DesktopHost;

struct SplashSettings : jox::ISplashSettings {
    bool enableAds() const override { return ads; }
    int splashTimeout() const override { return timeout; }
    std::string getCustomSplashPath() const override { return picture; }
    std::string interstitialAdUnitId() const override { return "ca-app-pub-1111111111111111/111111"; }
    int interstitialTimeout() const override { return adTimeout; }
    bool ads = false;
    int timeout = 3;
    int adTimeout = 10;
    std::string picture;
};

struct SplashOn : jox::IScreenFlowSettings {
    bool enableSplashScreen() const override { return true; }
    bool enableGameLoadingScreen() const override { return true; }
};

class StartUpScenesTest : public menutest::MenuScreensTest {
protected:
    void SetUp() override {
        MenuScreensTest::SetUp();
        navigator()->SetSettings(&flow);
        jox::SetSplashSettings(&splash);
    }

    // Frames until the loading screen is asked for, up to a limit.
    int FramesUntilLoading(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            runFrames(1);
            if (made[jox::ScreenKind::GameLoading] > 0) return frame;
        }
        return -1;
    }

    SplashOn flow;
    SplashSettings splash;
};

TEST_F(StartUpScenesTest, SplashHandsOverAfterItsTimeoutOrAsksForTheFullScreenAd) {
    struct Case {
        int timeout;
        bool ads;
        int framesToLoading;  // counting the one that shows the splash; -1: it stays
    };
    for (const Case& c : {Case{0, false, 1}, Case{2, false, 120}, Case{1, true, -1}}) {
        SCOPED_TRACE(testing::Message() << c.timeout << (c.ads ? " s, ads" : " s"));
        made.clear();
        DesktopHost::shared().reset();
        AdsInterface::sharedAdsInterface()->Reset();
        if (c.ads) AdsInterface::sharedAdsInterface()->registerAds("AdMob");
        splash.timeout = c.timeout;
        splash.ads = c.ads;
        ASSERT_TRUE(navigator()->SetSplashScreen());
        EXPECT_EQ(made[jox::ScreenKind::Splash], 1);
        EXPECT_EQ(FramesUntilLoading(200), c.framesToLoading);
        if (!c.ads) continue;
        EXPECT_EQ(DesktopHost::shared().ads().interstitials, 1);
        EXPECT_EQ(calls().back(), "showInterstitialAdsJni()");
        auto* shown = Top<SplashScene>();
        ASSERT_NE(shown, nullptr);
        shown->OnAdFailed();
        EXPECT_EQ(made[jox::ScreenKind::GameLoading], 1);
    }
}

TEST_F(StartUpScenesTest, WithoutAnAnswerAboutTheAdTheSplashMovesOnOnceAfterItsTimeOut) {
    AdsInterface::sharedAdsInterface()->registerAds("AdMob");
    splash.timeout = 1;
    splash.ads = true;
    splash.adTimeout = 2;
    ASSERT_TRUE(navigator()->SetSplashScreen());
    // One second of splash, two of waiting, counting the frame that shows it.
    EXPECT_EQ(FramesUntilLoading(400), 180);
    // The answer comes late, before and after the loading screen runs.
    if (auto* leaving = Top<SplashScene>()) leaving->OnAdFailed();
    runFrames(2);
    EXPECT_EQ(made[jox::ScreenKind::GameLoading], 1);
    EXPECT_EQ(DesktopHost::shared().ads().interstitials, 1);

    // Answered in time and then timed out in the same frame: one loading screen.
    made.clear();
    ASSERT_TRUE(navigator()->SetSplashScreen());
    runFrames(1);
    auto* shown = Top<SplashScene>();
    ASSERT_NE(shown, nullptr);
    shown->NextScene(0);
    shown->OnAdFailed();
    shown->OnAdFailed();
    runFrames(200);
    EXPECT_EQ(made[jox::ScreenKind::GameLoading], 1);
}

TEST_F(StartUpScenesTest, ACustomSplashPictureStandsInTheMiddleInsteadOfTheLayout) {
    struct Case {
        const char* picture;
        size_t children;
    };
    for (const Case& c : {Case{"Sprites/menus.png", 1}, Case{"Sprites/none.png", 0}, Case{"", 1}}) {
        SCOPED_TRACE(c.picture);
        splash.picture = c.picture;
        ASSERT_TRUE(navigator()->SetSplashScreen());
        auto* shown = Top<SplashScene>();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->getChildrenCount(), c.children);
        if (splash.picture.empty()) {
            EXPECT_TRUE(shown->GetButtonDict()->contains("99tbstrip"));
        } else if (c.children) {
            EXPECT_EQ(shown->GetButtonDict(), nullptr);
            EXPECT_EQ(shown->getChildren()[0]->getPosition(), engine::Vec2(640, 360));
        }
        // Back only silences the keys; the timer goes on.
        shown->keyBackClicked();
        EXPECT_FALSE(shown->isKeypadEnabled());
        runFrames(1);
    }
}

TEST_F(StartUpScenesTest, LoadingFillsTheCachesStepByStepAndOpensTheMenuOnceOnTheHundredthFrame) {
    engine::FileUtils::shared().addSearchPath(std::string(TINTPOOL_FIXTURES) + "/screens/menus/loading");
    jox::SetSplashSettings(nullptr);
    ASSERT_TRUE(navigator()->SetGameLoadingScreen());
    runFrames(1);
    ASSERT_NE(Top<GameLoadingScene>(), nullptr);
    EXPECT_TRUE(logged("Before"));
    EXPECT_TRUE(logged("After"));

    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    engine::AnimationCache& animations = engine::AnimationCache::shared();
    struct Step {
        int frame;
        bool sheet, levelSheet, shuffles, glint, bursts;
    };
    // After the frame count has reached each value; each step's last file stands for it.
    const Step steps[] = {
        {9, false, false, false, false, false}, {10, true, false, false, false, false},
        {19, true, false, false, false, false}, {20, true, true, false, false, false},
        {29, true, true, false, false, false},  {30, true, true, true, false, false},
        {39, true, true, true, false, false},   {40, true, true, true, true, false},
        {49, true, true, true, true, false},    {50, true, true, true, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.frame);
        runFrames(step.frame - GameLoadingScene::mLoadPercentage);
        ASSERT_EQ(GameLoadingScene::mLoadPercentage, step.frame);
        EXPECT_EQ(frames.getSpriteFrameByName("99teff00") != nullptr, step.sheet);
        EXPECT_EQ(frames.getSpriteFrameByName("99qlevel6a") != nullptr, step.levelSheet);
        EXPECT_EQ(animations.getAnimation("99tdshuf") != nullptr, step.shuffles);
        EXPECT_EQ(animations.getAnimation("99tgshuf") != nullptr, step.shuffles);
        EXPECT_EQ(animations.getAnimation("99tveff") != nullptr, step.glint);
        EXPECT_EQ(animations.getAnimation("99tlcblst") != nullptr, step.bursts);
    }
    // Played once whatever their files say; earlier steps keep theirs.
    EXPECT_EQ(animations.getAnimation("99tlcblst")->getLoops(), 1u);
    EXPECT_EQ(animations.getAnimation("99tscrx5")->getLoops(), 1u);
    EXPECT_EQ(animations.getAnimation("99tveff")->getLoops(), 2u);

    runFrames(99 - GameLoadingScene::mLoadPercentage);
    EXPECT_EQ(made[jox::ScreenKind::MainMenu], 0);
    runFrames(1);
    EXPECT_EQ(GameLoadingScene::mLoadPercentage, 100);
    EXPECT_EQ(made[jox::ScreenKind::MainMenu], 1);
    runFrames(100);
    EXPECT_EQ(made[jox::ScreenKind::MainMenu], 1);
    EXPECT_NE(Top<MainMenuScene>(), nullptr);
    EXPECT_EQ(GameLoadingScene::mLoadPercentage, 100);

    // A second loading screen in the same run loads nothing again and leaves
    // for the menu at its first frame.
    ASSERT_TRUE(navigator()->SetGameLoadingScreen());
    runFrames(2);
    EXPECT_EQ(made[jox::ScreenKind::MainMenu], 2);
    EXPECT_EQ(GameLoadingScene::mLoadPercentage, 100);
}

}  // namespace
