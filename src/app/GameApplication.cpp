#include "app/GameApplication.h"

#include <climits>

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "config/ConfigurationManager.h"
#include "config/ConfigurationSettings.h"
#include "config/TargetResourceUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "game/GameWorldScene.h"
#include "handset/HandSet.h"
#include "handset/HandSetStartup.h"
#include "host/AdsInterface.h"
#include "host/HostCalls.h"
#include "host/HostInbox.h"
#include "host/JoxJniHelper.h"
#include "navigation/ScreenFlowHandler.h"
#include "screens/IMenuSettings.h"
#include "screens/MenuScreens.h"

namespace {

const char* const kTag = "GameApplication";
constexpr double kFrameInterval = 1.0 / 60;

// What the configuration answers to the screens, the game world and the
// handset; never destroyed, as the configuration itself.
const jox::ScreenFlowConfiguration kScreenFlowSettings;
const jox::SplashConfiguration kSplashSettings;
const jox::MenuConfiguration kMenuSettings;
const jox::GameWorldConfiguration kGameWorldSettings;
const jox::HandSetConfiguration kHandSetSettings;

engine::Director* director() { return engine::Director::getInstance(); }

// The running screen's layer, or null.
engine::Node* runningLayer() {
    engine::Scene* running = director()->getRunningScene();
    return running ? running->getChildByTag(SceneLayerTag) : nullptr;
}

// Only the game world's screen node carries the layer tag itself.
bool gameWorldRunning() {
    engine::Scene* running = director()->getRunningScene();
    return running && running->getTag() == SceneLayerTag;
}

void step(int number, const char* what) {
    engine::logPrint(engine::LogPriority::Debug, kTag, "start-up %d: %s", number, what);
}

}  // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() { director()->getScheduler()->unscheduleUpdate(this); }

bool GameApplication::applicationDidFinishLaunching() {
    jox::ConfigurationManager* configuration = jox::ConfigurationManager::sharedConfigurationManager();
    // The engine made its view with the director; there is nothing else to attach.
    step(1, "view attached");

    ResourceData* folder = TargetResourceUtil::sharedTargetResUtil()->getSelectedResourceData();
    step(2, folder ? folder->getFolderName().c_str() : "no resolution folder");

    configuration->parseConfigFile();
    step(3, "configuration read");

    StartHandSet(&kHandSetSettings);
    step(4, HandSet::mEnabled ? "handset on" : "handset off");

    ChooseLanguage();
    step(5, engine::FileUtils::shared().getLanguagePrefix().c_str());

    engine::AudioEngine::shared().setEffectsVolume(1.0f);
    engine::AudioEngine::shared().setBackgroundMusicVolume(1.0f);
    step(6, "volumes");

    setAnimationInterval(kFrameInterval);
    step(7, "frame interval");

    if (configuration->enableAds()) AdsInterface::sharedAdsInterface()->registerAds(configuration->getAdSDK().c_str());
    step(8, configuration->enableAds() ? "ads" : "no ads");

    JoxJniHelper::JoxJniHelper::startupEngine()->GetConfigurationData();
    // With whatever the host sent before, on its own thread, as well.
    configuration->takeHostValues(*host::sharedHostInbox());
    step(9, "host data");

    configuration->overrideJOXConfig();
    step(10, "device override");

    SetUpScreens();
    jox::ScreenFlowHandler* navigator = jox::ScreenFlowHandler::sharedScreenFlowHandler();
    // A build without the start-up screens still starts: on the game.
    if (!navigator->SetSplashScreen()) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "no start-up screen could be made; the game instead");
        navigator->SetGameWorldScreen();
    }
    step(11, "first screen");

    mSeenFocusChanges = host::sharedHostInbox()->focusChanges();
    mSeenInterstitialEnds = host::sharedHostInbox()->interstitialEnds();
    WatchHostEvents();
    return true;
}

void GameApplication::ChooseLanguage() {
    engine::FileUtils& files = engine::FileUtils::shared();
    if (!files.setLanguage(getCurrentLanguage())) files.setLanguage(engine::kLanguageEnglish);
}

std::string GameApplication::deviceLocale() {
    char tag[64];
    return getDeviceLanguageJNI(tag, sizeof tag) ? std::string(tag) : std::string();
}

void GameApplication::SetUpScreens() {
    jox::ScreenFlowHandler* navigator = jox::ScreenFlowHandler::sharedScreenFlowHandler();
    navigator->SetSettings(&kScreenFlowSettings);
    jox::SetSplashSettings(&kSplashSettings);
    jox::SetMenuSettings(&kMenuSettings);
    GameWorldScene::SetSettings(&kGameWorldSettings);
    GameWorldScene::Register(navigator->GetScreenRegistry());
    jox::RegisterMenuScreens(navigator->GetScreenRegistry());
    if (mScreenSetUp) mScreenSetUp(*navigator);
}

void GameApplication::WatchHostEvents() {
    // The host's entries come from its own threads; the inbox only keeps
    // what they bring, and the work is done here, on the rendering thread.
    director()->getScheduler()->scheduleUpdate(
        this, INT_MIN,
        [this](float) {
            host::HostInbox& inbox = *host::sharedHostInbox();
            jox::ConfigurationManager::sharedConfigurationManager()->takeHostValues(inbox);
            const int changes = inbox.focusChanges();
            if (changes != mSeenFocusChanges) {
                mSeenFocusChanges = changes;
                WindowsFocusChanged();
            }
            const int adEnds = inbox.interstitialEnds();
            if (adEnds != mSeenInterstitialEnds) {
                mSeenInterstitialEnds = adEnds;
                HandleAdFalied();
            }
        },
        false);
}

void GameApplication::applicationDidEnterBackground() {
    director()->stopAnimation();
    engine::AudioEngine::shared().pauseAllEffects();
    engine::AudioEngine::shared().pauseBackgroundMusic();
    // No stale touch may reach the board while paused; the layers register
    // again when the game world is entered again.
    if (gameWorldRunning()) engine::TouchDispatcher::shared().removeAllListeners();
}

void GameApplication::applicationWillEnterForeground() {
    // Music comes back with the next focus change, not here.
    director()->startAnimation();
}

void GameApplication::WindowsFocusChanged() {
    engine::Node* layer = runningLayer();
    if (!layer) return;
    // A callback already pending on the layer stays the only one.
    layer->scheduleOnce([this](float) { ScheduleOnWindowsFocusChanged(); }, jox::ScreenFlowHandler::kFocusCallbackKey,
                        0);
}

void GameApplication::ScheduleOnWindowsFocusChanged() {
    if (host::sharedHostInbox()->screenOnAndUnlocked()) engine::AudioEngine::shared().resumeBackgroundMusic();
    if (gameWorldRunning()) jox::ScreenFlowHandler::sharedScreenFlowHandler()->SetPausePopUp();
}

void GameApplication::HandleAdFalied() {
    engine::Node* layer = runningLayer();
    if (!layer) return;
    // The layer unschedules its callbacks when it goes, so it outlives this one.
    layer->scheduleOnce(
        [layer](float) {
            if (auto* screen = dynamic_cast<BaseScene*>(layer)) screen->OnAdFailed();
        },
        kAdFailedCallbackKey, 0);
}
