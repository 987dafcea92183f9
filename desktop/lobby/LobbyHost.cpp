#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "config/ConfigurationManager.h"
#include "config/ConfigurationSettings.h"
#include "config/TargetResourceUtil.h"
#include "desktop/RunnerOptions.h"
#include "desktop/RunnerProgram.h"
#include "desktop/lobby/LobbyClient.h"
#include "desktop/lobby/LobbyScene.h"
#include "engine/core/Application.h"
#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "handset/HandSetStartup.h"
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
    explicit LobbyApplication(const RunnerOptions& options)
        : mServer(options.lobby),
          mPlayer(options.player),
          mBind(options.bind),
          mInstallations(requestedInstallations(options)) {}
    ~LobbyApplication() override {
        engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
        if (mStarted) StopLobbyClient();
    }

    bool applicationDidFinishLaunching() override {
        engine::FileUtils& files = engine::FileUtils::shared();
        const std::vector<std::string>& paths = files.getSearchPaths();
        const std::string root = paths.empty() ? std::string(".") : paths.front();
        for (const std::string& installation : mInstallations)
            files.addSearchPath(root + "/" + kInstallationsFolder + installation);
        host::desktop::DesktopHostSettings settings;
        settings.versionNumber = "1.0 desktop lobby";
        settings.applicationName = "Tintpool";
        settings.assetRoot = root;
        host::desktop::DesktopHost::shared().configure(settings);
        TargetResourceUtil::sharedTargetResUtil()->getSelectedResourceData();
        // The installation's switches: whether the seat has the handset.
        jox::ConfigurationManager::sharedConfigurationManager()->parseConfigFile();
        StartHandSet(&mHandSetSettings);
        if (!files.setLanguage(getCurrentLanguage())) files.setLanguage(engine::kLanguageEnglish);
        setAnimationInterval(kFrameInterval);

        mStarted = StartLobbyClient(mServer, mBind);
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
    std::string mBind;
    std::vector<std::string> mInstallations;
    const jox::HandSetConfiguration mHandSetSettings;
    bool mStarted = false;
    std::chrono::steady_clock::time_point mFrameDue;
};

class LobbyHost : public RunnerProgram {
public:
    explicit LobbyHost(const RunnerOptions& options) : mApplication(options) {}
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
    return std::make_unique<LobbyHost>(options);
}

}  // namespace desktop
