#include "desktop/DesktopHost.h"
#include "desktop/RunnerOptions.h"
#include "desktop/game/GameContent.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "game/CTintpool.h"
#include "game/GameWorldScene.h"
#include "handset/HandSetStartup.h"
#include "handset/IHandSetSettings.h"
#include "screens/MenuScreens.h"
#include "screens/ScreenFlowHandler.h"

namespace desktop {

namespace {

const char* const kTag = "game";

// Tells the player, in the log, what the board does: each move, and how a
// level ends (the level-complete and game-over pop-ups do not exist yet, so
// the finished board stays on show).
class GameReport {
public:
    void Watch() {
        engine::Director::getInstance()->getScheduler()->scheduleUpdate(
            this, 0, [this](float) { Check(); }, false);
    }
    void Stop() { engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

private:
    void Check() {
        const CTintpool* game = CTintpool::mTintpoolGame;
        if (!game || !game->mBoard) return;
        if (game->mGameState == CTintpool::STATE_INIT || game->mGameState == CTintpool::STATE_HUD_INTRO) {
            // A new level restarts the count.
            if (mReportedLevel) return;
            mReportedLevel = true;
            mMoves = 0;
            mEnd = 0;
            engine::logPrint(engine::LogPriority::Info, kTag, "puzzle %d: reach colour %d in %d moves",
                             game->mCurrentPuzzle, game->mBoard->GetTargetColor(), game->mBoard->GetMaxMove());
            return;
        }
        mReportedLevel = false;
        const int moves = game->mBoard->GetCurrentMove();
        if (moves != mMoves) {
            mMoves = moves;
            engine::logPrint(engine::LogPriority::Info, kTag, "move %d of %d: colour %d, score %d", moves,
                             game->mBoard->GetMaxMove(), game->mPreviousColor, game->mScore);
        }
        const int end = game->mGameState == CTintpool::STATE_WON    ? CTintpool::STATE_WON
                        : game->mGameState == CTintpool::STATE_LOST ? CTintpool::STATE_LOST
                                                                    : 0;
        if (end != 0 && end != mEnd)
            engine::logPrint(engine::LogPriority::Info, kTag, end == CTintpool::STATE_WON
                                                                  ? "level won, score %d"
                                                                  : "level lost, score %d",
                             game->mScore);
        mEnd = end;
    }

    bool mReportedLevel = false;
    int mMoves = 0;
    int mEnd = 0;
};

// The handset switch from the command line, where the configuration will
// give it.
class HandSetSwitch : public jox::IHandSetSettings {
public:
    explicit HandSetSwitch(bool on) : mOn(on) {}
    bool ifHandsetEnabled() const override { return mOn; }

private:
    bool mOn;
};

// Stands in for the application's start-up until it exists: the 1280 x 720
// resource folder, the handset and its key map, the game's caches, then
// straight to the game screen.
class GameApplication : public engine::Application {
public:
    explicit GameApplication(bool handset) : mHandset(handset) {}

    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        engine::FileUtils& files = engine::FileUtils::shared();
        const std::vector<std::string>& paths = files.getSearchPaths();
        if (!paths.empty()) files.addSearchPath(paths.front() + "/" + kResolutionFolder);
        director->getOpenGLView()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ShowAll);
        director->setAnimationInterval(1.0 / 60);
        engine::AudioEngine::shared().setEffectsVolume(1.0f);
        engine::AudioEngine::shared().setBackgroundMusicVolume(1.0f);
        StartHandSet(&mHandset);

        PreloadGameContent();
        jox::ScreenFlowHandler* navigator = jox::ScreenFlowHandler::sharedScreenFlowHandler();
        GameWorldScene::Register(navigator->GetScreenRegistry());
        jox::RegisterMenuScreens(navigator->GetScreenRegistry());
        if (!navigator->SetGameWorldScreen()) {
            engine::logPrint(engine::LogPriority::Error, kTag, "the game screen could not be made");
            return false;
        }
        mReport.Watch();
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::Director::getInstance()->stopAnimation();
        engine::AudioEngine::shared().pauseAllEffects();
        engine::AudioEngine::shared().pauseBackgroundMusic();
    }
    void applicationWillEnterForeground() override {
        engine::Director::getInstance()->startAnimation();
        engine::AudioEngine::shared().resumeAllEffects();
    }
    ~GameApplication() override { mReport.Stop(); }

private:
    HandSetSwitch mHandset;
    GameReport mReport;
};

class GameHost : public DesktopHost {
public:
    explicit GameHost(bool handset) : mApplication(handset) {}
    engine::Application& application() override { return mApplication; }
    void onWindowFocusChanged(bool focused) override {
        // The pause on focus loss comes with the application's own start-up.
        engine::logPrint(engine::LogPriority::Info, kTag, focused ? "window: focus gained" : "window: focus lost");
    }

private:
    GameApplication mApplication;
};

}  // namespace

std::unique_ptr<DesktopHost> createGameHost(const RunnerOptions& options) {
    return std::make_unique<GameHost>(options.handset);
}

}  // namespace desktop
