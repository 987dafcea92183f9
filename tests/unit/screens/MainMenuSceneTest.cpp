#include "screens/MainMenuScene.h"

#include "engine/core/GLView.h"
#include "screens/PopUpScenes.h"
#include "unit/screens/MenuScreensTest.h"

namespace {

using menutest::DesktopHost;
using menutest::Strings;

class MainMenuSceneTest : public menutest::MenuScreensTest {
protected:
    MainMenuScene* OpenMenu() {
        if (!navigator()->SetMainMenuScreen()) return nullptr;
        runFrames(1);
        return Top<MainMenuScene>();
    }

    static bool AllSettings(MainMenuScene* menu, bool visible, bool atHome) {
        for (const auto& button : menu->GetSettingButtons()) {
            if (button->isVisible() != visible) return false;
            if (atHome && button->getPosition() != menukit::HomePosition(button.get())) return false;
        }
        return true;
    }
};

TEST_F(MainMenuSceneTest, OpensWithSettingsHiddenTheTitleMusicAndTheBannerInViewPixels) {
    // Stretched unevenly: 2 across, 1.5 down, so the banner's height follows
    // the horizontal scale.
    engine::Director::getInstance()->getOpenGLView()->setFrameSize(2560, 1080);
    engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(1280, 720,
                                                                              engine::ResolutionPolicy::ExactFit);
    AdsInterface::sharedAdsInterface()->registerAds("AdMob");
    MainMenuScene* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);

    EXPECT_EQ(calls(), (Strings{"initAdsJni(1)", "showBannerAdsJni(960, 982, 640, 100, 0123456789abcdef)",
                                "SetAdsVisibilityJni(true)"}));
    const auto& sounds = engine::HeadlessBackend::shared().soundEvents();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].kind, engine::HeadlessBackend::SoundEvent::Kind::Music);
    EXPECT_NE(sounds[0].path.find("/Audio/Music/tpstbg.mp3"), std::string::npos);
    EXPECT_TRUE(sounds[0].loop);
    EXPECT_TRUE(logged("before main menu"));
    EXPECT_TRUE(logged("after main menu"));

    EXPECT_FALSE(menu->IsSettingsOpen());
    ASSERT_EQ(menu->GetSettingButtons().size(), 3u);
    EXPECT_EQ(menu->GetSettingButtons()[0].get(), Button(menu, "btnhelp"));
    EXPECT_TRUE(AllSettings(menu, false, true));
    // The strip hangs from its top-right corner, where the layout drew it.
    engine::Node* strip = menu->GetSettingStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(strip->getAnchorPoint(), engine::Vec2(1, 1));
    EXPECT_EQ(strip->getPosition(), engine::Vec2(1220, 360));
    EXPECT_TRUE(Listening(menu));
}

TEST_F(MainMenuSceneTest, SettingsFlyOutOfTheirButtonAndFoldBackEvenWhenPressedTwiceQuickly) {
    MainMenuScene* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    engine::ControlButton* setting = Button(menu, "btnsetting");
    engine::ControlButton* help = Button(menu, "btnhelp");

    Tap(setting);
    EXPECT_TRUE(menu->IsSettingsOpen());
    EXPECT_TRUE(AllSettings(menu, true, false));
    EXPECT_EQ(help->getPosition(), setting->getPosition());
    EXPECT_EQ(menu->GetSettingStrip()->getPosition(), engine::Vec2(1220 + 50, 360));
    runFrames(20);
    const engine::Vec2 midway = help->getPosition();
    EXPECT_NE(midway, setting->getPosition());
    EXPECT_NE(midway, menukit::HomePosition(help));

    // Pressed again in flight: the fold-back starts where they are.
    Tap(setting);
    EXPECT_FALSE(menu->IsSettingsOpen());
    EXPECT_EQ(help->getPosition(), midway);
    runFrames(2);
    EXPECT_TRUE(AllSettings(menu, true, false));
    runFrames(60);
    EXPECT_TRUE(AllSettings(menu, false, false));
    EXPECT_FALSE(menu->GetSettingStrip()->isVisible());
    EXPECT_EQ(menu->GetSettingStrip()->getPosition(), menu->GetStripHome());
    for (const auto& button : menu->GetSettingButtons()) EXPECT_EQ(button->getNumberOfRunningActions(), 0u);

    // The next opening flies them out to their homes again.
    Tap(setting);
    EXPECT_EQ(help->getPosition(), setting->getPosition());
    runFrames(60);
    EXPECT_TRUE(AllSettings(menu, true, true));
    EXPECT_TRUE(menu->GetSettingStrip()->isVisible());
    EXPECT_EQ(menu->GetSettingStrip()->getPosition(), menu->GetStripHome());
}

TEST_F(MainMenuSceneTest, MuteSetOnTheMenuShowsOnThePausePopUpWhichUnmutesBothVolumes) {
    MainMenuScene* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    engine::ControlButton* sound = Button(menu, "btnsound");
    EXPECT_TRUE(IconShows(sound, "99ticaud"));
    Tap(Button(menu, "btnsetting"));
    runFrames(60);
    Tap(sound);
    EXPECT_TRUE(BaseScene::m_mute);
    EXPECT_TRUE(IconShows(sound, "99ticmute"));
    EXPECT_EQ(engine::AudioEngine::shared().getEffectsVolume(), 0.0f);
    EXPECT_EQ(engine::AudioEngine::shared().getBackgroundMusicVolume(), 0.0f);

    Tap(Button(menu, "btnplay"));
    runFrames(1);
    ASSERT_NE(Top<GameWorldScene>(), nullptr);
    auto* pause = OpenPopUp<PauseMenuPopUpScene>(&jox::ScreenFlowHandler::SetPausePopUp);
    ASSERT_NE(pause, nullptr);
    engine::ControlButton* pauseSound = Button(pause, "btnsound");
    EXPECT_TRUE(IconShows(pauseSound, "99ticmute"));
    Tap(pauseSound);
    EXPECT_FALSE(BaseScene::m_mute);
    EXPECT_TRUE(IconShows(pauseSound, "99ticaud"));
    EXPECT_EQ(engine::AudioEngine::shared().getEffectsVolume(), 1.0f);
    EXPECT_EQ(engine::AudioEngine::shared().getBackgroundMusicVolume(), 1.0f);
}

TEST_F(MainMenuSceneTest, PlayLeavesForTheGameAndTheBackKeyEndsTheProgram) {
    AdsInterface::sharedAdsInterface()->registerAds("MopUb");
    MainMenuScene* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Tap(Button(menu, "btnplay"));
    EXPECT_TRUE(Called("removeAdsJni()"));
    EXPECT_TRUE(menu->GetSettingButtons().empty());
    EXPECT_EQ(menu->getChildrenCount(), 0u);
    runFrames(1);
    EXPECT_NE(Top<GameWorldScene>(), nullptr);
    EXPECT_EQ(StackSize(), 1u);

    // Difficulty only says it was pressed.
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Tap(Button(menu, "btnsetting"));
    runFrames(60);
    Tap(Button(menu, "btndiffculty"));
    ASSERT_EQ(engine::HeadlessBackend::shared().messageBoxes().size(), 1u);
    EXPECT_EQ(engine::HeadlessBackend::shared().messageBoxes()[0].message, "OnDifficultyClicked Clicked");

    menu->keyBackClicked();
    EXPECT_TRUE(Called("disableAdsJni()"));
    EXPECT_FALSE(menu->isKeypadEnabled());
    runFrames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

}  // namespace
