#include "screens/PopUpScenes.h"

#include "JOXExtensions/JOXCommon/Textbox/CCText.h"
#include "engine/core/GLView.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/render/LabelTTF.h"
#include "harness/TintpoolProbe.h"
#include "screens/HelpPopUpScene.h"
#include "screens/MainMenuScene.h"
#include "unit/screens/MenuScreensTest.h"

namespace {

using menutest::DesktopHost;
using menutest::Strings;
using Sound = engine::HeadlessBackend::SoundEvent::Kind;

class PopUpScenesTest : public menutest::MenuScreensTest {
protected:
    void SetUp() override {
        MenuScreensTest::SetUp();
        ASSERT_NE(OpenGame(), nullptr);
    }
};

TEST_F(PopUpScenesTest, PausePausesTheEffectsSlidesItsButtonsInAndTheBackKeyResumes) {
    ASSERT_TRUE(navigator()->SetPausePopUp());
    auto* pause = Top<PauseMenuPopUpScene>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(SoundEvents(Sound::PauseEffects), 1);
    ASSERT_EQ(pause->GetLeftButtons().size(), 3u);
    ASSERT_EQ(pause->GetRightButtons().size(), 3u);
    // Just outside the window at their own heights, then home after the move.
    EXPECT_EQ(pause->GetLeftButtons()[1]->getPosition(), engine::Vec2(-100, 400));
    EXPECT_EQ(pause->GetRightButtons()[2]->getPosition(), engine::Vec2(1280 + 100, 300));
    EXPECT_EQ(pause->GetRightButtons()[2].get(), Button(pause, "btnexit"));
    runFrames(60);
    for (const auto* list : {&pause->GetLeftButtons(), &pause->GetRightButtons()})
        for (const auto& button : *list) EXPECT_EQ(button->getPosition(), menukit::HomePosition(button.get()));

    pause->keyBackClicked();
    EXPECT_EQ(SoundEvents(Sound::ResumeEffects), 1);
    runFrames(1);
    EXPECT_NE(Top<GameWorldScene>(), nullptr);
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_TRUE(Listening(Top<GameWorldScene>()));

    // Continue does the same.
    pause = OpenPopUp<PauseMenuPopUpScene>(&jox::ScreenFlowHandler::SetPausePopUp);
    ASSERT_NE(pause, nullptr);
    Tap(Button(pause, "btncontinue"));
    EXPECT_EQ(SoundEvents(Sound::ResumeEffects), 2);
    EXPECT_EQ(StackSize(), 1u);
}

TEST_F(PopUpScenesTest, HelpOverPauseWaitsForThePageThenClosesBackToThePause) {
    // Shown with bars: twice the size, 80 pixels of bar above and below.
    engine::Director::getInstance()->getOpenGLView()->setFrameSize(2560, 1600);
    auto* pause = OpenPopUp<PauseMenuPopUpScene>(&jox::ScreenFlowHandler::SetPausePopUp);
    ASSERT_NE(pause, nullptr);
    Tap(Button(pause, "btnhelp"));
    auto* help = Top<HelpPopUpScene>();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isKeypadEnabled());
    EXPECT_FALSE(help->isTouchEnabled());
    EXPECT_FALSE(Listening(pause));
    ASSERT_NE(help->GetVersionLabel(), nullptr);
    EXPECT_EQ(help->GetVersionLabel()->getString(), "1.2.3");
    EXPECT_EQ(help->GetVersionLabel()->getPosition(), engine::Vec2(1100, 60));

    // The page is asked for once the pop-up is entered; until the host
    // reports it ready, nothing is pressed.
    DesktopHost::shared().setWebViewReportsReady(false);
    runFrames(3);
    EXPECT_EQ(calls(), (Strings{"initWebView(400, 320, 1600, 1000, "
                                "file:///android_asset/Resource1280x720/Localization/Text/EN/help.html)"}));
    EXPECT_FALSE(Listening(help));
    host::sharedHostInbox()->helpInitialized();
    EXPECT_FALSE(Listening(help));
    runFrames(1);
    EXPECT_TRUE(Listening(help));

    Tap(Button(help, "btnback"));
    EXPECT_EQ(calls().back(), "removeWebView()");
    runFrames(1);
    EXPECT_EQ(Top<PauseMenuPopUpScene>(), pause);
    EXPECT_TRUE(Listening(pause));
    EXPECT_EQ(navigator()->GetPopUpBackground()->getParent(), engine::Director::getInstance()->getRunningScene());
    EXPECT_EQ(StackSize(), 2u);
}

// A pop-up being closed is the running scene until the next frame; a
// second tap in that frame, on the same button or another, does nothing.
TEST_F(PopUpScenesTest, ClosingPopUpTakesNoFurtherTapInItsLastFrame) {
    const int puzzle = Game()->GetCurrentPuzzle();
    auto* complete = OpenPopUp<LevelCompletePopUpScene>(&jox::ScreenFlowHandler::SetLevelCompletePopUp);
    ASSERT_NE(complete, nullptr);
    Tap(Button(complete, "btnnextlevel"));
    Tap(Button(complete, "btnnextlevel"));
    Tap(Button(complete, "btnrestart"));
    EXPECT_EQ(Game()->GetCurrentPuzzle(), puzzle + 1);
    runFrames(1);
    EXPECT_NE(Top<GameWorldScene>(), nullptr);

    auto* pause = OpenPopUp<PauseMenuPopUpScene>(&jox::ScreenFlowHandler::SetPausePopUp);
    ASSERT_NE(pause, nullptr);
    Tap(Button(pause, "btncontinue"));
    Tap(Button(pause, "btnhelp"));
    Tap(Button(pause, "btnmainmenu"));
    EXPECT_EQ(made[jox::ScreenKind::HelpPopUp], 0);
    EXPECT_EQ(made[jox::ScreenKind::MainMenu], 0);
    runFrames(1);
    EXPECT_NE(Top<GameWorldScene>(), nullptr);
    EXPECT_EQ(StackSize(), 1u);

    pause = OpenPopUp<PauseMenuPopUpScene>(&jox::ScreenFlowHandler::SetPausePopUp);
    ASSERT_NE(pause, nullptr);
    Tap(Button(pause, "btnhelp"));
    auto* help = Top<HelpPopUpScene>();
    ASSERT_NE(help, nullptr);
    runFrames(3);
    ASSERT_TRUE(Listening(help));
    Tap(Button(help, "btnback"));
    Tap(Button(help, "btnback"));
    runFrames(1);
    EXPECT_EQ(Top<PauseMenuPopUpScene>(), pause);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "removeWebView()"), 1);
}

// Until the host reports the page, nothing on the help pop-up is pressed;
// a report owed to a help pop-up closed before it came is not the next one's.
TEST_F(PopUpScenesTest, HelpTakesOnlyTheReportAnsweringItsOwnPage) {
    DesktopHost::shared().setWebViewReportsReady(false);
    host::HostInbox& inbox = *host::sharedHostInbox();
    ASSERT_NE(OpenPopUp<HelpPopUpScene>(&jox::ScreenFlowHandler::SetHelpPopUp), nullptr);
    auto* help = Top<HelpPopUpScene>();
    Tap(Button(help, "btnback"));
    runFrames(1);
    EXPECT_EQ(Top<HelpPopUpScene>(), help);
    EXPECT_FALSE(Called("removeWebView()"));

    navigator()->RemoveCurrentPopUp(nullptr);
    runFrames(1);
    ASSERT_NE(Top<GameWorldScene>(), nullptr);
    help = OpenPopUp<HelpPopUpScene>(&jox::ScreenFlowHandler::SetHelpPopUp);
    ASSERT_NE(help, nullptr);
    inbox.helpInitialized();  // the first pop-up's page, late
    runFrames(1);
    EXPECT_FALSE(Listening(help));
    Tap(Button(help, "btnback"));
    EXPECT_FALSE(Called("removeWebView()"));

    inbox.helpInitialized();
    runFrames(1);
    EXPECT_TRUE(Listening(help));
    Tap(Button(help, "btnback"));
    EXPECT_TRUE(Called("removeWebView()"));
}

// A web view that never answers, or a page never asked for, must not keep
// the passenger in help: after the wait, or at once when there is nothing
// to wait for, back leaves it.
TEST_F(PopUpScenesTest, HelpCanBeLeftWhenTheHostNeverReportsThePage) {
    struct Case {
        const char* what;
        std::string folder;
        unsigned framesLocked;
        bool pageAsked;
    };
    const Case cases[] = {
        {"address too long for the host", std::string(60, 'r'), 0, false},
        {"host never answers", menuSettings.folder, HelpPopUpScene::kPageWaitFrames, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopHost::shared().reset();
        DesktopHost::shared().setWebViewReportsReady(false);
        menuSettings.folder = c.folder;
        ASSERT_TRUE(navigator()->SetHelpPopUp());
        runFrames(1);
        auto* help = Top<HelpPopUpScene>();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(!calls().empty() && calls()[0].rfind("initWebView(", 0) == 0, c.pageAsked);
        if (c.framesLocked > 0) {
            runFrames(c.framesLocked - 10);
            EXPECT_FALSE(Listening(help));
            Tap(Button(help, "btnback"));
            engine::KeypadDispatcher::shared().dispatchKey(engine::kKeyCodeBack, engine::kKeyStatePressed);
            runFrames(1);
            ASSERT_EQ(Top<HelpPopUpScene>(), help);
            EXPECT_FALSE(Called("removeWebView()"));
            runFrames(10);
        } else {
            runFrames(1);
        }
        EXPECT_TRUE(Listening(help));
        Tap(Button(help, "btnback"));
        EXPECT_TRUE(Called("removeWebView()"));
        runFrames(1);
        EXPECT_NE(Top<GameWorldScene>(), nullptr);
    }

    // The answer to the page left unanswered comes while the next help is
    // open: it is not that one's.
    DesktopHost::shared().reset();
    DesktopHost::shared().setWebViewReportsReady(false);
    auto* help = OpenPopUp<HelpPopUpScene>(&jox::ScreenFlowHandler::SetHelpPopUp);
    ASSERT_NE(help, nullptr);
    host::sharedHostInbox()->helpInitialized();
    runFrames(1);
    EXPECT_FALSE(Listening(help));
    host::sharedHostInbox()->helpInitialized();
    runFrames(1);
    EXPECT_TRUE(Listening(help));
    help->keyBackClicked();
    runFrames(1);
}

TEST_F(PopUpScenesTest, HelpScrollButtonsAndPageFollowTheHandset) {
    struct Case {
        bool handset;
        bool scrollShown;
        const char* page;
    };
    const Case cases[] = {
        {false, false, "help.html"},
        {true, true, "help_handset.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handset ? "handset" : "touch");
        HandSet::mEnabled = c.handset;
        DesktopHost::shared().reset();
        auto* help = OpenPopUp<HelpPopUpScene>(&jox::ScreenFlowHandler::SetHelpPopUp);
        ASSERT_NE(help, nullptr);
        ASSERT_FALSE(calls().empty());
        EXPECT_NE(calls()[0].find(std::string("/Localization/Text/EN/") + c.page + ")"), std::string::npos);
        EXPECT_EQ(Button(help, "btnup")->isVisible(), c.scrollShown);
        EXPECT_EQ(Button(help, "btndwn")->isVisible(), c.scrollShown);
        EXPECT_EQ(logged("Handset enabled!"), c.handset);
        if (c.scrollShown) {
            Tap(Button(help, "btnup"));
            Tap(Button(help, "btndwn"));
            EXPECT_EQ(calls(), (Strings{calls()[0], "scrollWebView(1)", "scrollWebView(2)"}));
        }
        help->keyBackClicked();
        runFrames(1);
        EXPECT_NE(Top<GameWorldScene>(), nullptr);
    }

    // The host takes at most 99 characters; a longer address opens nothing.
    EXPECT_EQ(HelpPopUpScene::PageAddress(false, "R", "FR"), "file:///android_asset/R/Localization/Text/FR/help.html");
    EXPECT_EQ(HelpPopUpScene::PageAddress(true, std::string(38, 'r'), "EN").size(), 99u);
    EXPECT_EQ(HelpPopUpScene::PageAddress(true, std::string(39, 'r'), "EN"), "");
    menuSettings.folder = std::string(60, 'r');
    DesktopHost::shared().reset();
    ASSERT_NE(OpenPopUp<HelpPopUpScene>(&jox::ScreenFlowHandler::SetHelpPopUp), nullptr);
    EXPECT_TRUE(calls().empty());
}

TEST_F(PopUpScenesTest, NextLevelMovesOnAndRestartPlaysTheSamePuzzleAgain) {
    struct Case {
        const char* selector;
        int puzzleStep;
    };
    for (const Case& c : {Case{"btnnextlevel", 1}, Case{"btnrestart", 0}}) {
        SCOPED_TRACE(c.selector);
        const int puzzle = Game()->GetCurrentPuzzle();
        auto* complete = OpenPopUp<LevelCompletePopUpScene>(&jox::ScreenFlowHandler::SetLevelCompletePopUp);
        ASSERT_NE(complete, nullptr);
        ASSERT_EQ(complete->GetPopUpButtons().size(), 3u);
        TintpoolProbe(*Game()).mNewPuzzle = 0;
        TintpoolProbe(*Game()).mGameState = CTintpool::STATE_WON;
        Tap(Button(complete, c.selector));
        EXPECT_EQ(StackSize(), 1u);
        EXPECT_EQ(Game()->GetCurrentPuzzle(), puzzle + c.puzzleStep);
        EXPECT_EQ(Game()->GetGameState(), CTintpool::STATE_HUD_INTRO);
        runFrames(1);
        EXPECT_NE(Top<GameWorldScene>(), nullptr);
    }
    EXPECT_TRUE(logged("click next level"));
}

TEST_F(PopUpScenesTest, GameOverSaysHowTheLevelWasLost) {
    struct Case {
        int lostWithMovesLeft;
        const char* text;  // null: no text
    };
    for (const Case& c : {Case{0, "Out of moves"}, Case{1, "Target gone"}, Case{2, nullptr}}) {
        SCOPED_TRACE(c.lostWithMovesLeft);
        TintpoolProbe(*Game()).mLostWithMovesLeft = c.lostWithMovesLeft;
        ASSERT_TRUE(navigator()->SetGameOverPopUp());
        auto* over = Top<GameOverPopUpScene>();
        ASSERT_NE(over, nullptr);
        auto* message = dynamic_cast<jox::CCText*>(over->GetMessage());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getParent(), over);
        EXPECT_EQ(message->getPosition(), engine::Vec2(640, 500));
        EXPECT_EQ(message->getContentSize(), engine::Size(600, 80));
        if (c.text) {
            ASSERT_NE(message->getLabelTTF(), nullptr);
            EXPECT_EQ(message->getLabelTTF()->getString(), c.text);
        } else {
            EXPECT_EQ(message->getChildrenCount(), 0u);
        }
        ASSERT_EQ(over->GetPopUpButtons().size(), 2u);
        EXPECT_TRUE(over->GetPopUpButtons()[0]->isVisible());
        EXPECT_EQ(over->GetPopUpButtons()[0]->getPositionX(), -100);
        runFrames(50);
        EXPECT_EQ(over->GetPopUpButtons()[0]->getPosition(), engine::Vec2(640, 350));
        Tap(Button(over, "btnrestart"));
        EXPECT_EQ(StackSize(), 1u);
    }
}

TEST_F(PopUpScenesTest, EachGamePopUpLeadsBackToTheMenuOnceHoweverOftenPressed) {
    using Open = bool (jox::ScreenFlowHandler::*)();
    struct Case {
        const char* name;
        Open open;
        bool byBackKey;
    };
    const Case cases[] = {
        {"pause", &jox::ScreenFlowHandler::SetPausePopUp, false},
        {"level complete", &jox::ScreenFlowHandler::SetLevelCompletePopUp, false},
        {"level complete, back key", &jox::ScreenFlowHandler::SetLevelCompletePopUp, true},
        {"game over", &jox::ScreenFlowHandler::SetGameOverPopUp, false},
        {"game over, back key", &jox::ScreenFlowHandler::SetGameOverPopUp, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        made.clear();
        ASSERT_NE(OpenGame(), nullptr);
        auto* popUp = OpenPopUp<BaseScene>(c.open);
        ASSERT_NE(popUp, nullptr);
        engine::HeadlessBackend::shared().clearRecords();
        engine::ControlButton* menu = Button(popUp, "btnmainmenu");
        if (c.byBackKey) {
            popUp->keyBackClicked();
            EXPECT_FALSE(popUp->isKeypadEnabled());
        } else {
            Tap(menu);
            EXPECT_FALSE(menu->isEnabled());
            EXPECT_EQ(SoundEvents(Sound::StopEffects), 1);
            Tap(menu);
        }
        EXPECT_EQ(made[jox::ScreenKind::MainMenu], 1);
        runFrames(1);
        EXPECT_NE(Top<MainMenuScene>(), nullptr);
        EXPECT_EQ(StackSize(), 1u);
    }
}

}  // namespace
