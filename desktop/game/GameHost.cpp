#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/RendererEntries.h"
#include "desktop/RunnerOptions.h"
#include "desktop/RunnerProgram.h"
#include "desktop/game/GameWatch.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "game/CTintpool.h"
#include "game/board/BoardRandom.h"
#include "host/HostInbox.h"
#include "host/desktop/DesktopHost.h"
#include "navigation/ScreenFlowHandler.h"

namespace desktop {

namespace {

const char* const kTag = "game";

// What the desktop host tells the library about itself.
constexpr const char* kVersionNumber = "1.0 desktop";
constexpr const char* kApplicationName = "Tintpool";

// Tells the player, in the log, what the board does: each move, and how a
// level ends.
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
        if (!game) return;
        if (game->GetGameState() == CTintpool::STATE_INIT || game->GetGameState() == CTintpool::STATE_HUD_INTRO) {
            // A new level restarts the count.
            if (mReportedLevel) return;
            mReportedLevel = true;
            mMoves = 0;
            mEnd = 0;
            engine::logPrint(engine::LogPriority::Info, kTag, "puzzle %d: reach colour %d in %d moves",
                             game->GetCurrentPuzzle(), game->Board().GetTargetColor(), game->Board().GetMaxMove());
            return;
        }
        mReportedLevel = false;
        const int moves = game->Board().GetCurrentMove();
        if (moves != mMoves) {
            mMoves = moves;
            engine::logPrint(engine::LogPriority::Info, kTag, "move %d of %d: colour %d, score %d", moves,
                             game->Board().GetMaxMove(), game->GetPreviousColor(), game->GetScore());
        }
        const int end = game->GetGameState() == CTintpool::STATE_WON    ? CTintpool::STATE_WON
                        : game->GetGameState() == CTintpool::STATE_LOST ? CTintpool::STATE_LOST
                                                                        : 0;
        if (end != 0 && end != mEnd)
            engine::logPrint(engine::LogPriority::Info, kTag,
                             end == CTintpool::STATE_WON ? "level won, score %d" : "level lost, score %d",
                             game->GetScore());
        mEnd = end;
    }

    bool mReportedLevel = false;
    int mMoves = 0;
    int mEnd = 0;
};

// The host's part at start-up, in process: the start-up data, the screen
// state and the asset folders come from here, and the application's own
// start-up runs as on a device. The handset of a seat is an installation's
// configuration: --handset adds the configuration file that switches it on.
class DesktopGameApplication : public GameApplication {
public:
    DesktopGameApplication(std::vector<std::string> installations, GameWatch& watch)
        : mInstallations(std::move(installations)) {
        SetScreenSetUp([this, &watch](jox::ScreenFlowHandler& navigator) {
            mReport.Watch();
            watch.attach(navigator);
        });
    }
    ~DesktopGameApplication() override { mReport.Stop(); }

    bool applicationDidFinishLaunching() override {
        engine::FileUtils& files = engine::FileUtils::shared();
        const std::vector<std::string>& paths = files.getSearchPaths();
        const std::string root = paths.empty() ? std::string(".") : paths.front();
        for (const std::string& installation : mInstallations)
            files.addSearchPath(root + "/" + kInstallationsFolder + installation);
        host::desktop::DesktopHostSettings settings;
        settings.versionNumber = kVersionNumber;
        settings.applicationName = kApplicationName;
        settings.sdCardPath = DeviceFolder();
        settings.assetRoot = root;
        host::desktop::DesktopHost::shared().configure(settings);
        // A desktop's screen is on and unlocked while the program runs.
        host::sharedHostInbox()->setScreenOnAndUnlocked(true);
        return GameApplication::applicationDidFinishLaunching();
    }

private:
    // Where the device override would lie on a seat: TINTPOOL_DEVICE_DIR, or
    // the user's configuration folder.
    static std::string DeviceFolder() {
        if (const char* folder = std::getenv("TINTPOOL_DEVICE_DIR"); folder && *folder) return folder;
        if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/tintpool";
        return "";
    }

    std::vector<std::string> mInstallations;
    GameReport mReport;
};

class GameHost : public RunnerProgram {
public:
    explicit GameHost(std::vector<std::string> installations) : mApplication(std::move(installations), mWatch) {}
    engine::Application& application() override { return mApplication; }
    MonkeyWatch* watch() override { return &mWatch; }
    // As the seat's renderer does on its second initialisation.
    void onDrawingContextRecreated(int width, int height) override { RendererInitialised(width, height); }
    void onWindowFocusChanged(bool focused) override {
        engine::logPrint(engine::LogPriority::Info, kTag, focused ? "window: focus gained" : "window: focus lost");
        // As the activity does: only a window that gains the focus tells the library.
        if (focused) host::sharedHostInbox()->windowsFocusChanged();
    }
    // The help web view lies over the game and takes the pointer over it.
    bool onPointer(PointerPhase phase, float x, float y) override {
        host::desktop::DesktopWebView& view = host::desktop::DesktopHost::shared().webView();
        switch (phase) {
            case PointerPhase::Down: return view.pointerDown(x, y);
            case PointerPhase::Move: view.pointerMove(x, y); break;
            case PointerPhase::Up:
            case PointerPhase::Cancel: view.pointerUp(); break;
        }
        return true;
    }
    void onWheel(float x, float y, float notches) override {
        host::desktop::DesktopHost::shared().webView().wheel(x, y, notches);
    }

private:
    GameWatch mWatch;  // before the application, which refers to it
    DesktopGameApplication mApplication;
};

}  // namespace

std::unique_ptr<RunnerProgram> createGameHost(const RunnerOptions& options) {
    // The random player's run replays from its seed, boards and all.
    if (options.seed >= 0)
        fixBoardSeed(options.seed);
    else if (options.monkey >= 0)
        seedBoardsFrom(options.monkey);
    return std::make_unique<GameHost>(requestedInstallations(options));
}

}  // namespace desktop
