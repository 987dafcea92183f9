#include <cmath>
#include <functional>
#include <map>

#include "app/IAdsRegistrar.h"
#include "app/RendererEntries.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "screens/ScreenFlowHandler.h"
#include "unit/app/AppTest.h"

namespace {

using jox::ScreenKind;
using Strings = std::vector<std::string>;

// The state start-up has reached when a step looks at it.
struct Snapshot {
    bool handset = false;
    std::string language;
    float effectsVolume = 0;
    float musicVolume = 0;
    double interval = 0;
    std::string version;
    bool splash = false;
    size_t searchPaths = 0;
};

Snapshot snapshot() {
    Snapshot state;
    state.handset = HandSet::mEnabled;
    state.language = engine::FileUtils::shared().getLanguagePrefix();
    state.effectsVolume = engine::AudioEngine::shared().getEffectsVolume();
    state.musicVolume = engine::AudioEngine::shared().getBackgroundMusicVolume();
    state.interval = engine::Director::getInstance()->getAnimationInterval();
    jox::ConfigurationManager* configuration = jox::ConfigurationManager::sharedConfigurationManager();
    state.version = configuration->getVersionNumber();
    state.splash = configuration->enableSplashScreen();
    state.searchPaths = engine::FileUtils::shared().getSearchPaths().size();
    return state;
}

class RecordingAds : public jox::IAdsRegistrar {
public:
    void registerAds(const std::string& sdk) override {
        sdks.push_back(sdk);
        state = snapshot();
    }
    Strings sdks;
    Snapshot state;
};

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
        mApplication.SetAdsRegistrar(&mAds);
        // The library's game world makes way for a plain one; the other
        // start-up screens exist only where a test adds them.
        mApplication.SetScreenSetUp([this](jox::ScreenFlowHandler& navigator) {
            auto& registry = navigator.GetScreenRegistry();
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
    RecordingAds mAds;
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
    EXPECT_EQ(startUpSteps(), (Strings{"start-up 1: view attached", "start-up 2: Resource1280x720",
                                       "start-up 3: configuration read", "start-up 4: handset on",
                                       "start-up 5: FR", "start-up 6: volumes", "start-up 7: frame interval",
                                       "start-up 8: ads", "start-up 9: host data", "start-up 10: device override",
                                       "start-up 11: first screen"}));
    // The folder is chosen before anything else asks the host.
    EXPECT_EQ(host::desktop::DesktopHost::shared().calls(), (Strings{"initJoxUtilsJni()", "GetConfigurationDataJni()"}));

    // Ads are registered after the handset, language, volumes and interval,
    // before the host's data and the device override.
    ASSERT_EQ(mAds.sdks, Strings{"AdMob"});
    EXPECT_TRUE(mAds.state.handset);
    EXPECT_EQ(mAds.state.language, "FR");
    EXPECT_FLOAT_EQ(mAds.state.effectsVolume, 1.0f);
    EXPECT_FLOAT_EQ(mAds.state.musicVolume, 1.0f);
    EXPECT_DOUBLE_EQ(mAds.state.interval, 1.0 / 60);
    EXPECT_EQ(mAds.state.version, "");
    EXPECT_FALSE(mAds.state.splash);
    EXPECT_EQ(mAds.state.searchPaths, 2u);

    // The first screen follows the override, which followed the host data;
    // the handset was decided before the override could turn it off.
    EXPECT_EQ(mAtFirstScreen.version, "3.1");
    EXPECT_TRUE(mAtFirstScreen.splash);
    EXPECT_TRUE(HandSet::mEnabled);
    runFrames(1);
    EXPECT_EQ(stack(), std::vector<ScreenKind>{ScreenKind::Splash});
}

TEST_F(GameApplicationTest, LanguageFallsBackToEnglish) {
    const struct {
        int code;
        const char* prefix;
    } cases[] = {
        {engine::kLanguageFrench, "FR"},
        {engine::kLanguageGerman, "EN"},   // no probe file
        {engine::kLanguageKorean, "EN"},   // no folder of its own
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
    EXPECT_TRUE(mAds.sdks.empty());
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
        EXPECT_EQ(engine::TouchDispatcher::shared().listenerCount(),
                  first == ScreenKind::GameWorld ? 0u : listeners);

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
}

TEST_F(LifecycleTest, ASecondRendererStartReloadsTexturesOnTheSameScreen) {
    Launch();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    const unsigned reloads = engine::HeadlessBackend::shared().reloadCount();
    int posted = 0;
    engine::NotificationCenter::shared().addObserver(this, "event_come_to_foreground",
                                                     [&posted](engine::Ref*) { ++posted; });
    RendererInitialised(800, 600);
    runFrames(1);
    engine::NotificationCenter::shared().removeAllObservers(this);
    EXPECT_EQ(engine::HeadlessBackend::shared().reloadCount(), reloads + 1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), running);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getOpenGLView()->getFrameSize().width, 1280);
}

}  // namespace
