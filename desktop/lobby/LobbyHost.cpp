#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "config/TargetResourceUtil.h"
#include "desktop/RunnerOptions.h"
#include "desktop/RunnerProgram.h"
#include "desktop/lobby/LobbyClient.h"
#include "desktop/lobby/LobbyScene.h"
#include "engine/core/Backend.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "host/desktop/DesktopHost.h"

namespace desktop {

namespace {

const char* const kTag = "lobby";
constexpr double kFrameInterval = 1.0 / 60;

// The lobby on the sample content: the resolution folder and the language
// picked as the game picks them, the client started against the server,
// then the lobby screen. The server answers in real time, so frames are
// held to 60 a second even headless.
class LobbyApplication : public engine::Application {
public:
    LobbyApplication(std::string server, std::string player)
        : mServer(std::move(server)), mPlayer(std::move(player)) {}
    ~LobbyApplication() override {
        engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
        if (mStarted) StopLobbyClient();
    }

    bool applicationDidFinishLaunching() override {
        engine::FileUtils& files = engine::FileUtils::shared();
        const std::vector<std::string>& paths = files.getSearchPaths();
        host::desktop::DesktopHostSettings settings;
        settings.versionNumber = "1.0 desktop lobby";
        settings.applicationName = "Tintpool";
        settings.assetRoot = paths.empty() ? std::string(".") : paths.front();
        host::desktop::DesktopHost::shared().configure(settings);
        TargetResourceUtil::sharedTargetResUtil()->getSelectedResourceData();
        if (!files.setLanguage(getCurrentLanguage())) files.setLanguage(engine::kLanguageEnglish);
        setAnimationInterval(kFrameInterval);

        mStarted = StartLobbyClient(mServer);
        engine::Scene* lobby = LobbyScene::scene(mPlayer);
        if (!lobby) return false;
        engine::Director::getInstance()->runWithScene(lobby);
        HoldFrameRate();
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance()->startAnimation(); }

private:
    void HoldFrameRate() {
        mFrameDue = std::chrono::steady_clock::now();
        engine::Director::getInstance()->getScheduler()->scheduleUpdate(
            this, 0,
            [this](float) {
                mFrameDue += std::chrono::microseconds(static_cast<long>(kFrameInterval * 1e6));
                const auto now = std::chrono::steady_clock::now();
                if (mFrameDue > now)
                    std::this_thread::sleep_until(mFrameDue);
                else
                    mFrameDue = now;  // behind: no burst of short frames
            },
            false);
    }

    std::string mServer;
    std::string mPlayer;
    bool mStarted = false;
    std::chrono::steady_clock::time_point mFrameDue;
};

class LobbyHost : public RunnerProgram {
public:
    LobbyHost(const std::string& server, const std::string& player) : mApplication(server, player) {}
    engine::Application& application() override { return mApplication; }
    void onWindowFocusChanged(bool focused) override {
        engine::logPrint(engine::LogPriority::Info, kTag, focused ? "window: focus gained" : "window: focus lost");
    }
    void onDrawingContextRecreated(int, int) override { engine::Backend::platform().rebuildDrawingState(); }

private:
    LobbyApplication mApplication;
};

}  // namespace

std::unique_ptr<RunnerProgram> createLobbyHost(const RunnerOptions& options) {
    return std::make_unique<LobbyHost>(options.lobby, options.player);
}

}  // namespace desktop
