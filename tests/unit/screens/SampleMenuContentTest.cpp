// The menu, pop-up and loading layouts delivered with the game, on the
// headless backend: every frame and picture they name is there, every text
// they show is in each of the seven languages' catalogues, every button has
// its focus.

#include "JOXExtensions/JOXCommon/Textbox/CCText.h"
#include "handset/TabIndex.h"
#include "screens/HelpPopUpScene.h"
#include "screens/MainMenuScene.h"
#include "screens/PopUpScenes.h"
#include "unit/screens/MenuScreensTest.h"

namespace {

class SampleMenuContentTest : public menutest::MenuScreensTest {
protected:
    void SetUp() override {
        MenuScreensTest::SetUp();
        const std::string assets = TINTPOOL_ASSETS;
        engine::FileUtils::shared().setSearchPaths({assets + "/", assets + "/Resource1280x720"});
        mLog.clear();
    }
    void TearDown() override {
        engine::FileUtils::shared().setLanguage(0);
        MenuScreensTest::TearDown();
    }

    // Every problem the loaders reported.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> found;
        for (const std::string& line : mLog)
            if (line.find("Not Found") != std::string::npos || line.find("Not found") != std::string::npos ||
                line.find("skipped") != std::string::npos || line.find("missing") != std::string::npos)
                found.push_back(line);
        return found;
    }
};

TEST_F(SampleMenuContentTest, EveryScreenFindsItsFramesTextsAndTabsInEachLanguage) {
    using Open = bool (jox::ScreenFlowHandler::*)();
    struct Screen {
        const char* name;
        Open open;
        std::vector<const char*> buttons;
        bool popUp;
    };
    const Screen screens[] = {
        {"main menu",
         &jox::ScreenFlowHandler::SetMainMenuScreen,
         {"btnplay", "btnsetting", "btnhelp", "btnsound", "btndiffculty"},
         false},
        {"pause",
         &jox::ScreenFlowHandler::SetPausePopUp,
         {"btncontinue", "btnrestart", "btnmainmenu", "btnhelp", "btnsound", "btnexit"},
         true},
        {"help", &jox::ScreenFlowHandler::SetHelpPopUp, {"btnback", "btnup", "btndwn"}, true},
        {"level complete",
         &jox::ScreenFlowHandler::SetLevelCompletePopUp,
         {"btnnextlevel", "btnrestart", "btnmainmenu"},
         true},
        {"game over", &jox::ScreenFlowHandler::SetGameOverPopUp, {"btnrestart", "btnmainmenu"}, true},
        {"loading", &jox::ScreenFlowHandler::SetGameLoadingScreen, {}, false},
    };
    for (int language = 0; language <= 6; ++language) {
        ASSERT_TRUE(engine::FileUtils::shared().setLanguage(language));
        jox::TextCache::sharedTextCache()->resetForTesting();
        for (const Screen& screen : screens) {
            SCOPED_TRACE(testing::Message()
                         << screen.name << " in " << engine::FileUtils::shared().getLanguagePrefix());
            engine::Director::getInstance()->reset();
            navigator()->Reset();
            GameLoadingScene::mLoadPercentage = 0;
            if (screen.popUp) {
                ASSERT_NE(OpenGame(), nullptr);
            }
            mLog.clear();
            ASSERT_TRUE((navigator()->*screen.open)());
            BaseScene* shown = LayerOf(engine::Director::getInstance()->getScenesStack().back());
            ASSERT_NE(shown, nullptr);
            ASSERT_NE(shown->GetButtonDict(), nullptr);
            EXPECT_EQ(Complaints(), std::vector<std::string>{});
            for (const char* selector : screen.buttons) {
                engine::ControlButton* button = Button(shown, selector);
                ASSERT_NE(button, nullptr) << selector;
                auto* focus = dynamic_cast<TabIndex*>(button->getUserObject());
                ASSERT_NE(focus, nullptr) << selector;
                EXPECT_GT(focus->GetId(), 0) << selector;
                EXPECT_NE(button->getChildByTag(ButtonIconTag), nullptr) << selector;
            }
            // Each catalogue text drew a label.
            int texts = 0;
            for (engine::Node* child : shown->getChildren()) {
                auto* text = dynamic_cast<jox::CCText*>(child);
                if (!text) continue;
                ++texts;
                EXPECT_NE(text->getLabelTTF(), nullptr) << "text node " << text->getTag();
            }
            EXPECT_GE(texts, 1);
        }
    }
}

}  // namespace
