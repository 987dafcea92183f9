#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "app/RendererEntries.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "host/AdsInterface.h"
#include "host/BadCalls.h"
#include "host/HostInbox.h"
#include "navigation/ScreenFlowHandler.h"
#include "screens/IMenuSettings.h"
#include "unit/app/AppTest.h"

namespace {

using jox::ScreenKind;
using Strings = std::vector<std::string>;

// The state start-up has reached when the first screen is made.
struct Snapshot {
    std::string version;
    bool splash = false;
};

Snapshot snapshot() {
    jox::ConfigurationManager* configuration = jox::ConfigurationManager::sharedConfigurationManager();
    return {configuration->getVersionNumber(), configuration->enableSplashScreen()};
}

class KindScreen : public BaseScene {
public:
    virtual ScreenKind kind() const = 0;
    void OnAdFailed() override { ++adFailures; }
    int adFailures = 0;
};

template <ScreenKind K>
class TestScreen : public KindScreen {
public:
    ScreenKind kind() const override { return K; }
};

class GameApplicationTest : public apptest::AppTest {
protected:
    explicit GameApplicationTest(const char* assets = "app/startup") : AppTest(assets) {}

    void SetUp() override {
        AppTest::SetUp();
        // The library's screens make way for plain ones; the start-up
        // screens exist only where a test adds them.
        mApplication.SetScreenSetUp([this](jox::ScreenFlowHandler& navigator) {
            auto& registry = navigator.GetScreenRegistry();
            registry.Clear();
            registry.Register(ScreenKind::GameWorld, jox::ScreenEntryFor<TestScreen<ScreenKind::GameWorld>>());
            registry.Register(ScreenKind::MainMenu, jox::ScreenEntryFor<TestScreen<ScreenKind::MainMenu>>());
            registry.Register(ScreenKind::PausePopUp, jox::ScreenEntryFor<TestScreen<ScreenKind::PausePopUp>>());
            registry.Register(ScreenKind::HelpPopUp, jox::ScreenEntryFor<TestScreen<ScreenKind::HelpPopUp>>());
            registry.Register(ScreenKind::LevelCompletePopUp,
                              jox::ScreenEntryFor<TestScreen<ScreenKind::LevelCompletePopUp>>());
            jox::ScreenEntry splash = jox::ScreenEntryFor<TestScreen<ScreenKind::Splash>>();
            auto create = splash.create;
            splash.create = [this, create] {
                mAtFirstScreen = snapshot();
                return create();
            };
            if (mWithSplash) registry.Register(ScreenKind::Splash, splash);
        });
    }

    static std::vector<ScreenKind> stack() {
        std::vector<ScreenKind> kinds;
        for (engine::Scene* screen : engine::Director::getInstance()->getScenesStack())
            if (auto* layer = dynamic_cast<KindScreen*>(screen->getChildByTag(SceneLayerTag)))
                kinds.push_back(layer->kind());
        return kinds;
    }
    static KindScreen* runningLayer() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running ? dynamic_cast<KindScreen*>(running->getChildByTag(SceneLayerTag)) : nullptr;
    }
    static jox::ScreenFlowHandler* navigator() { return jox::ScreenFlowHandler::sharedScreenFlowHandler(); }

    GameApplication mApplication;
    bool mWithSplash = true;
    Snapshot mAtFirstScreen;
};

TEST_F(GameApplicationTest, StartUpRunsItsStepsInOrder) {
    // Values start-up must set, so that setting them shows.
    engine::AudioEngine::shared().setEffectsVolume(0.25f);
    engine::AudioEngine::shared().setBackgroundMusicVolume(0.5f);
    engine::Director::getInstance()->setAnimationInterval(1.0 / 30);
    mApplication.setCurrentLanguage(engine::kLanguageFrench);

    ASSERT_TRUE(mApplication.applicationDidFinishLaunching());
    EXPECT_EQ(startUpSteps(),
              (Strings{"start-up 1: view attached", "start-up 2: Resource1280x720", "start-up 3: configuration read",
                       "start-up 4: handset on", "start-up 5: FR", "start-up 6: volumes", "start-up 7: frame interval",
                       "start-up 8: ads", "start-up 9: host data", "start-up 10: device override",
                       "start-up 11: first screen"}));
    // The folder is chosen before anything else asks the host; the SDK the
    // numbered files name starts before the host's data is asked for.
    EXPECT_EQ(host::desktop::DesktopHost::shared().calls(),
              (Strings{"initJoxUtilsJni()", "initAdsJni(1)", "GetConfigurationDataJni()"}));
    EXPECT_TRUE(AdsInterface::sharedAdsInterface()->isRegistered());
    // ... after the interval was set.
    Strings around;
    for (const std::string& line : mLog)
        if (line.rfind("start-up 7", 0) == 0 || line.rfind("Register Ads", 0) == 0 || line.rfind("start-up 8", 0) == 0)
            around.push_back(line);
    EXPECT_EQ(around, (Strings{"start-up 7: frame interval", "Register Ads of AdMob ", "start-up 8: ads"}));

    // The first screen follows the override, which followed the host data;
    // the handset was decided before the override could turn it off.
    EXPECT_EQ(mAtFirstScreen.version, "3.1");
    EXPECT_TRUE(mAtFirstScreen.splash);
    EXPECT_TRUE(HandSet::mEnabled);
    runFrames(1);
    EXPECT_EQ(stack(), std::vector<ScreenKind>{ScreenKind::Splash});
}

TEST_F(GameApplicationTest, TheMenusReadTheConfigurationAsTheDeviceLeftIt) {
    ASSERT_TRUE(mApplication.applicationDidFinishLaunching());
    // The override switched the splash on, so its time and picture count.
    EXPECT_TRUE(jox::menusettings::EnableAds());
    EXPECT_EQ(jox::menusettings::SplashTimeout(), 5);
    EXPECT_EQ(jox::menusettings::CustomSplashPath(), "Pictures/seat.png");
    EXPECT_EQ(jox::menusettings::VersionNumber(), "3.1");
    EXPECT_EQ(jox::menusettings::ResourceFolder(), "Resource1280x720");
    // No installation names unit ids.
    EXPECT_EQ(jox::menusettings::BannerAdUnitId(), jox::menusettings::kDefaultBannerAdUnitId);
    EXPECT_EQ(jox::menusettings::InterstitialAdUnitId(), jox::menusettings::kDefaultInterstitialAdUnitId);
}

TEST_F(GameApplicationTest, LanguageFallsBackToEnglish) {
    const struct {
        int code;
        const char* prefix;
    } cases[] = {
        {engine::kLanguageFrench, "FR"},
        {engine::kLanguageGerman, "EN"},  // no probe file
        {engine::kLanguageKorean, "EN"},  // no folder of its own
        {engine::kLanguageArabic, "EN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        engine::FileUtils::shared().setLanguage(engine::kLanguageRussian);
        mApplication.setCurrentLanguage(c.code);
        mApplication.applicationDidFinishLaunching();
        EXPECT_EQ(engine::FileUtils::shared().getLanguagePrefix(), c.prefix);
    }
}

class PlainApplicationTest : public GameApplicationTest {
protected:
    PlainApplicationTest() : GameApplicationTest("app/plain") {}
};

TEST_F(PlainApplicationTest, WithoutConfigurationOrStartUpScreensTheGameComesUp) {
    mWithSplash = false;
    mApplication.setCurrentLanguage(engine::kLanguageFrench);
    ASSERT_TRUE(mApplication.applicationDidFinishLaunching());
    EXPECT_FALSE(AdsInterface::sharedAdsInterface()->isRegistered());
    EXPECT_EQ(host::desktop::DesktopHost::shared().ads().sdk, -1);
    EXPECT_FALSE(HandSet::mEnabled);
    // Neither the French nor the English probe is there: English all the same.
    EXPECT_EQ(engine::FileUtils::shared().getLanguagePrefix(), "EN");
    runFrames(1);
    EXPECT_EQ(stack(), std::vector<ScreenKind>{ScreenKind::GameWorld});
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getTag(), SceneLayerTag);
}

// The game world (or the main menu) running, music playing then paused as
// after a pause of the renderer.
class LifecycleTest : public PlainApplicationTest {
protected:
    void Launch(ScreenKind first = ScreenKind::GameWorld) {
        mWithSplash = false;
        ASSERT_TRUE(mApplication.applicationDidFinishLaunching());
        if (first == ScreenKind::MainMenu) navigator()->SetMainMenuScreen();
        runFrames(1);
        engine::AudioEngine::shared().playBackgroundMusic("Audio/music.wav");
        engine::AudioEngine::shared().pauseBackgroundMusic();
        ASSERT_FALSE(engine::AudioEngine::shared().isBackgroundMusicPlaying());
    }
    static int count(ScreenKind kind) {
        int found = 0;
        for (ScreenKind k : stack()) found += k == kind;
        return found;
    }
};

struct FocusCase {
    const char* what;
    bool popUpOnTop;
    bool screenOn;
    int entries;      // focus changes through the host entry
    int directCalls;  // WindowsFocusChanged called in the same frame
    bool levelCompleteFirst;
    int pausePopUps;
    bool musicPlaying;
};

TEST_F(LifecycleTest, FocusChangesAreActedOnAtTheNextFrames) {
    const FocusCase cases[] = {
        {"game world, screen locked", false, false, 1, 0, false, 1, false},
        {"game world, screen on", false, true, 1, 0, false, 1, true},
        {"pop-up over the game world", true, true, 1, 0, false, 0, true},
        {"pop-up, screen locked", true, false, 1, 0, false, 0, false},
        {"two entries before a frame", false, true, 2, 0, false, 1, true},
        {"two calls in one frame", false, false, 0, 2, false, 1, false},
        {"level complete while pending", false, true, 1, 0, true, 0, false},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Launch();
        if (c.popUpOnTop) {
            navigator()->SetHelpPopUp();
            runFrames(1);
        }
        host::sharedHostInbox()->setScreenOnAndUnlocked(c.screenOn);
        for (int i = 0; i < c.entries; ++i) host::sharedHostInbox()->windowsFocusChanged();
        for (int i = 0; i < c.directCalls; ++i) mApplication.WindowsFocusChanged();
        // Nothing happens inside the entry itself.
        EXPECT_EQ(count(ScreenKind::PausePopUp), 0);
        if (c.levelCompleteFirst) {
            runFrames(1);
            navigator()->SetLevelCompletePopUp();
        }
        runFrames(3);
        if (c.levelCompleteFirst) {
            // Cancelled, not merely held while the game world is covered.
            navigator()->RemoveCurrentPopUp(nullptr);
            runFrames(3);
        }
        EXPECT_EQ(count(ScreenKind::PausePopUp), c.pausePopUps);
        EXPECT_EQ(engine::AudioEngine::shared().isBackgroundMusicPlaying(), c.musicPlaying);
    }
}

TEST_F(LifecycleTest, RepeatedFocusChangesShowOnePausePopUp) {
    Launch();
    // Pending under the key the navigator and the game world cancel.
    mApplication.WindowsFocusChanged();
    EXPECT_TRUE(runningLayer()->isScheduled(jox::ScreenFlowHandler::kFocusCallbackKey));
    for (int i = 0; i < 3; ++i) {
        host::sharedHostInbox()->windowsFocusChanged();
        runFrames(3);
    }
    EXPECT_EQ(count(ScreenKind::PausePopUp), 1);
}

TEST_F(LifecycleTest, BackgroundPausesSoundAndDropsTouchesOnlyOnTheGameWorld) {
    for (ScreenKind first : {ScreenKind::GameWorld, ScreenKind::MainMenu}) {
        SCOPED_TRACE(static_cast<int>(first));
        TearDown();
        SetUp();
        Launch(first);
        engine::AudioEngine::shared().resumeBackgroundMusic();
        runningLayer()->setTouchEnabled(true);
        ASSERT_GT(engine::TouchDispatcher::shared().listenerCount(), 0u);
        const size_t listeners = engine::TouchDispatcher::shared().listenerCount();

        mApplication.applicationDidEnterBackground();
        EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
        EXPECT_FALSE(engine::AudioEngine::shared().isBackgroundMusicPlaying());
        EXPECT_EQ(engine::HeadlessBackend::shared().soundEvents().back().kind,
                  engine::HeadlessBackend::SoundEvent::Kind::PauseMusic);
        EXPECT_EQ(engine::TouchDispatcher::shared().listenerCount(), first == ScreenKind::GameWorld ? 0u : listeners);

        // The frame loop comes back, the music waits for a focus change.
        mApplication.applicationWillEnterForeground();
        EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
        runFrames(2);
        EXPECT_FALSE(engine::AudioEngine::shared().isBackgroundMusicPlaying());
    }
}

TEST_F(LifecycleTest, AnAdFailureReachesTheRunningScreenOnceAtTheNextFrame) {
    Launch(ScreenKind::MainMenu);
    KindScreen* menu = runningLayer();
    mApplication.HandleAdFalied();
    mApplication.HandleAdFalied();
    EXPECT_EQ(menu->adFailures, 0);
    runFrames(2);
    EXPECT_EQ(menu->adFailures, 1);

    // The host's report, from its own thread, arrives the same way.
    host::sharedHostInbox()->interstitialEnded();
    EXPECT_EQ(menu->adFailures, 1);
    runFrames(2);
    EXPECT_EQ(menu->adFailures, 2);
}

TEST_F(LifecycleTest, HostStateGivenBeforeOrAfterStartUpIsKept) {
    // Before the first surface, as a host's activity does on creation.
    host::sharedHostInbox()->setScreenOnAndUnlocked(true);
    Launch();
    host::sharedHostInbox()->windowsFocusChanged();
    runFrames(2);
    EXPECT_TRUE(engine::AudioEngine::shared().isBackgroundMusicPlaying());

    host::sharedHostInbox()->readVersionNumber("3.2");
    EXPECT_EQ(jox::ConfigurationManager::sharedConfigurationManager()->getVersionNumber(), "3.1");
    runFrames(1);
    EXPECT_EQ(jox::ConfigurationManager::sharedConfigurationManager()->getVersionNumber(), "3.2");
}

TEST_F(LifecycleTest, ASecondRendererStartReloadsTexturesOnTheSameScreen) {
    Launch();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    const unsigned reloads = engine::HeadlessBackend::shared().rebuildCount();
    int posted = 0;
    engine::NotificationCenter::shared().addObserver(this, "event_come_to_foreground",
                                                     [&posted](engine::Ref*) { ++posted; });
    RendererInitialised(800, 600);
    runFrames(1);
    engine::NotificationCenter::shared().removeAllObservers(this);
    EXPECT_EQ(engine::HeadlessBackend::shared().rebuildCount(), reloads + 1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), running);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getOpenGLView()->getFrameSize().width, 1280);
}

}  // namespace

namespace {

// Hosts that call the rendering entries from threads of their own, while the
// rendering thread draws: refused with one line; their touches and keys go
// through the inbox to the rendering thread's frames.
TEST_F(LifecycleTest, OnlyTheRenderingThreadDrawsAndInputArrivesFromAnyThread) {
    Launch();
    RendererInitialised(1280, 720);  // this thread's surface
    host::forgetBadCalls();
    std::mutex logLock;
    int refusals = 0;
    engine::setLogSink([&](const engine::LogLine& line) {
        std::lock_guard<std::mutex> lock(logLock);
        if (line.text.find("off the rendering thread") != std::string::npos) ++refusals;
    });
    engine::Director* director = engine::Director::getInstance();
    const unsigned framesBefore = director->getTotalFrames();
    const engine::Size size = director->getOpenGLView()->getFrameSize();

    constexpr int kRounds = 200;
    std::atomic<bool> go{false};
    std::vector<std::thread> hosts;
    for (int t = 0; t < 2; ++t)
        hosts.emplace_back([&go] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kRounds; ++i) {
                RendererDrawFrame();
                RendererSurfaceChanged(640, 480);
                RendererPaused();
                RendererInitialised(640, 480);
            }
        });
    hosts.emplace_back([&go] {
        const int ids[] = {0};
        const float xs[] = {5}, ys[] = {5};
        while (!go) std::this_thread::yield();
        for (int i = 0; i < kRounds; ++i) {
            RendererTouches(TouchPhase::Began, 1, ids, xs, ys);
            RendererTouches(TouchPhase::Ended, 1, ids, xs, ys);
            RendererKey(20, i % 2 == 0);
        }
    });
    go = true;
    for (int i = 0; i < kRounds; ++i) RendererDrawFrame();
    for (std::thread& host : hosts) host.join();
    RendererDrawFrame();
    engine::setLogSink({});

    EXPECT_EQ(director->getTotalFrames(), framesBefore + kRounds + 1) << "only this thread's frames, none paused";
    EXPECT_EQ(director->getOpenGLView()->getFrameSize().width, size.width);
    EXPECT_TRUE(host::sharedHostInbox()->takeInput().empty()) << "every touch and key taken by a frame";
    EXPECT_EQ(refusals, 1);
}

}  // namespace
