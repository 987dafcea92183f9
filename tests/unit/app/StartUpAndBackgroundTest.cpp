#include "engine/backend/headless/HeadlessBackend.h"
#include "navigation/ScreenFlowHandler.h"
#include "unit/app/AppTest.h"

namespace {

class PlainScreen : public BaseScene {};

// The application over an asset root whose only configuration file lies in
// its resolution folder, with a plain screen for every first screen.
class StartUpAndBackgroundTest : public apptest::AppTest {
protected:
    StartUpAndBackgroundTest() : AppTest("app/folderconfig") {}

    void SetUp() override {
        AppTest::SetUp();
        mApplication.SetScreenSetUp([](jox::ScreenFlowHandler& navigator) {
            auto& registry = navigator.GetScreenRegistry();
            registry.Clear();
            for (jox::ScreenKind kind : {jox::ScreenKind::GameWorld, jox::ScreenKind::MainMenu})
                registry.Register(kind, jox::ScreenEntryFor<PlainScreen>());
        });
    }

    GameApplication mApplication;
};

// The folder is chosen before the configuration is read, so the folder's
// own numbered file is found.
TEST_F(StartUpAndBackgroundTest, ConfigurationInTheResolutionFolderIsRead) {
    ASSERT_TRUE(mApplication.applicationDidFinishLaunching());
    EXPECT_TRUE(HandSet::mEnabled);
    EXPECT_FALSE(jox::ConfigurationManager::sharedConfigurationManager()->enableSplashScreen());
}

// No music plays here, so the effects' pause is all that reaches the backend.
TEST_F(StartUpAndBackgroundTest, EnteringTheBackgroundPausesTheEffects) {
    ASSERT_TRUE(mApplication.applicationDidFinishLaunching());
    runFrames(1);
    engine::HeadlessBackend::shared().clearRecords();
    mApplication.applicationDidEnterBackground();
    using Kind = engine::HeadlessBackend::SoundEvent::Kind;
    std::vector<Kind> kinds;
    for (const auto& event : engine::HeadlessBackend::shared().soundEvents()) kinds.push_back(event.kind);
    EXPECT_EQ(kinds, std::vector<Kind>{Kind::PauseEffects});
}

}  // namespace
