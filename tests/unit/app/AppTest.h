#pragma once

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "config/ConfigurationManager.h"
#include "config/JOXTargetResolve.h"
#include "config/TargetResourceUtil.h"
#include "engine/audio/AudioEngine.h"
#include "game/CTintpool.h"
#include "game/GameWorldScene.h"
#include "handset/HandSet.h"
#include "host/AdsInterface.h"
#include "host/HostInbox.h"
#include "host/desktop/DesktopHost.h"
#include "screens/IMenuSettings.h"
#include "screens/StartUpScenes.h"
#include "unit/navigation/NavigatorTest.h"

namespace apptest {

// A new process as far as start-up can tell: no configuration read, no
// folder chosen, a new desktop host over the given fixture asset root, and
// the host's device folder in it.
class AppTest : public screentest::NavigatorTest {
protected:
    explicit AppTest(const char* assets) : NavigatorTest(assets) {}

    void SetUp() override {
        NavigatorTest::SetUp();
        forget();
        mAssets = engine::FileUtils::shared().getSearchPaths().front();
        host::desktop::DesktopHostSettings settings;
        settings.versionNumber = "3.1";
        settings.sdCardPath = mAssets + "/device";
        settings.applicationName = "Seat";
        host::desktop::DesktopHost::shared().configure(settings);
    }

    void TearDown() override {
        NavigatorTest::TearDown();
        forget();
        if (CTintpool* game = CTintpool::mTintpoolGame) {
            game->release();
            CTintpool::mTintpoolGame = nullptr;
        }
    }

    // Start-up log lines, "start-up N: ..." in their order.
    std::vector<std::string> startUpSteps() const {
        std::vector<std::string> steps;
        for (const std::string& line : mLog)
            if (line.rfind("start-up ", 0) == 0) steps.push_back(line);
        return steps;
    }

    std::string mAssets;

private:
    static void forget() {
        jox::ConfigurationManager::sharedConfigurationManager()->Reset();
        TargetResourceUtil::purgeTargetResUtil();
        JOXTargetResolve::purgeTargetResolve();
        host::desktop::DesktopHost::shared().reset();
        host::sharedHostInbox()->reset();
        engine::AudioEngine::shared().reset();
        engine::FileUtils::shared().setLanguage(engine::kLanguageEnglish);
        HandSet::mEnabled = false;
        GameWorldScene::SetSettings(nullptr);
        jox::SetSplashSettings(nullptr);
        jox::SetMenuSettings(nullptr);
        AdsInterface::sharedAdsInterface()->Reset();
        GameLoadingScene::mLoadPercentage = 0;
        GameWorldScene::mGameScaleFactor = 1.0f;
    }
};

}  // namespace apptest
