#include "screens/MainMenuScene.h"

#include <cstring>

#include "JOXExtensions/JOXCommon/TiledBackground.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/render/Sprite.h"
#include "host/AdsInterface.h"
#include "navigation/ScreenFlowHandler.h"
#include "navigation/ScreenRegistry.h"
#include "screens/IMenuSettings.h"
#include "screens/MenuScreenKit.h"

namespace {

constexpr const char* kTag = "MainMenuScene";
constexpr float kRestAfterMove = 0.1f;

jox::ScreenFlowHandler* navigator() { return jox::ScreenFlowHandler::sharedScreenFlowHandler(); }

// Stopped where it stands, shown or not, back at home.
void Settle(engine::Node* node, bool visible, const engine::Point& home) {
    node->setVisible(visible);
    node->stopAllActions();
    node->setPosition(home);
}

}  // namespace

engine::Scene* MainMenuScene::Create() {
    engine::Scene* screen = MakeScreen<MainMenuScene>();
    // Every return to the menu starts its music again.
    engine::AudioEngine::shared().playBackgroundMusic(kMusic, true);
    return screen;
}

void MainMenuScene::Register(jox::ScreenRegistry& registry) {
    jox::ScreenEntry entry = jox::ScreenEntryFor<MainMenuScene>();
    entry.create = &MainMenuScene::Create;
    registry.Register(jox::ScreenKind::MainMenu, entry);
}

bool MainMenuScene::init() {
    if (!BaseScene::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    mBackground = AttachTiledBackground(this, kBackgroundPicture, kBackgroundDepth);
    engine::logPrint(engine::LogPriority::Debug, kTag, "before main menu");
    loadPlist(kLayoutFile, this, true);
    engine::logPrint(engine::LogPriority::Debug, kTag, "after main menu");
    loadTabInfo(kTabFile);
    return true;
}

void MainMenuScene::OnOrientationChanged() {
    mSettingButtons.clear();
    loadPlist(kLayoutFile, this, true);
}

void MainMenuScene::keyBackClicked() {
    mSettingButtons.clear();
    engine::Director::getInstance()->end();
    AdsInterface::sharedAdsInterface()->unRegisterAds();
    setKeypadEnabled(false);
}

void MainMenuScene::SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) {
    if (!button || !selector) return;
    using Action = void (MainMenuScene::*)(engine::Ref*);
    struct Binding {
        const char* selector;
        Action action;
        bool setting;  // one of the strip's buttons
    };
    static const Binding kBindings[] = {
        {"btnplay", &MainMenuScene::NextScene, false},
        {"btnsetting", &MainMenuScene::OnSettingClicked, false},
        {"btnhelp", &MainMenuScene::OnHelpClicked, true},
        {"btnsound", &MainMenuScene::OnSoundClicked, true},
        {"btndiffculty", &MainMenuScene::OnDifficultyClicked, true},
    };
    for (const Binding& binding : kBindings) {
        if (std::strcmp(selector, binding.selector) != 0) continue;
        Action action = binding.action;
        menukit::Bind(this, button, [this, action](engine::Ref* sender) { (this->*action)(sender); });
        if (binding.setting) mSettingButtons.emplace_back(button);
        if (std::strcmp(selector, "btnsound") == 0) menukit::ShowSoundState(button);
        return;
    }
}

void MainMenuScene::GetUIReference(engine::Node* node, const char* name) {
    if (!node || !name || std::strcmp(name, kStripName) != 0) return;
    // Anchored at its top-right corner, from which the buttons fly out,
    // without moving from where the layout drew it.
    const engine::Size& size = node->getContentSize();
    node->setAnchorPoint(engine::Vec2(1, 1));
    node->setPosition(node->getPosition() + engine::Vec2(size.width / 2, size.height / 2));
    mSettingStrip = node;
    mStripHome = node->getPosition();
}

void MainMenuScene::GetUIReference(const char* name, float x, float y, float width, float height) {
    if (!name || std::strcmp(name, "adview_node") != 0) return;
    const menukit::PixelRect banner = menukit::ToViewPixels(x, y, width, height, menukit::HeightScale::Horizontal);
    AdsInterface* ads = AdsInterface::sharedAdsInterface();
    ads->showBannerAds(banner.x, banner.y, banner.width, banner.height, jox::menusettings::BannerAdUnitId().c_str());
    ads->SetAdsVisibility(true);
}

void MainMenuScene::OnXmlUILoaded() { DisplayControlButtons(mSettingsOpen, nullptr); }

void MainMenuScene::NextScene(engine::Ref*) {
    mSettingButtons.clear();
    AdsInterface::sharedAdsInterface()->removeAds();
    navigator()->SetGameWorldScreen();
    cleanUpScene();
}

void MainMenuScene::OnSettingClicked(engine::Ref* sender) {
    mSettingsOpen = !mSettingsOpen;
    auto* button = dynamic_cast<engine::ControlButton*>(sender);
    mSettingButton = button;
    DisplayControlButtons(mSettingsOpen, button);
}

void MainMenuScene::OnHelpClicked(engine::Ref*) { navigator()->SetHelpPopUp(); }

void MainMenuScene::OnSoundClicked(engine::Ref* sender) {
    menukit::ToggleSound(dynamic_cast<engine::ControlButton*>(sender));
}

void MainMenuScene::OnDifficultyClicked(engine::Ref*) {
    engine::messageBox("OnDifficultyClicked Clicked", "OnDifficultyClicked Clicked");
}

void MainMenuScene::EndOfSettingClicked() { DisplayControlButtons(false, nullptr); }

void MainMenuScene::DisplayControlButtons(bool show, engine::Node* sender) {
    if (!show) DisplayStrip(false, sender);
    for (const auto& held : mSettingButtons) {
        engine::ControlButton* button = held.get();
        const engine::Point home = menukit::HomePosition(button);
        if (!sender) {
            Settle(button, show, home);
        } else if (show) {
            button->setVisible(true);
            button->stopAllActions();
            button->setPosition(sender->getPosition());
            button->runAction(
                engine::Sequence::create(engine::EaseBackOut::create(engine::MoveTo::create(kFlyDuration, home)),
                                         engine::DelayTime::create(kRestAfterMove)));
        } else {
            const engine::Point before = button->getPosition();
            button->stopAllActions();
            button->runAction(engine::Sequence::create(
                engine::EaseBackIn::create(engine::MoveTo::create(kFlyDuration, sender->getPosition())),
                engine::CallFunc::create([this] { EndOfSettingClicked(); }),
                engine::CallFunc::create([button, before] { button->setPosition(before); })));
        }
    }
    if (show) DisplayStrip(true, sender);
}

void MainMenuScene::DisplayStrip(bool show, engine::Node* sender) {
    engine::Node* strip = mSettingStrip.get();
    if (!strip) return;
    if (!show) {
        if (!sender) {
            Settle(strip, false, mStripHome);
            return;
        }
        const engine::Point target(strip->getPositionX() + sender->getContentSize().width / 2, strip->getPositionY());
        strip->stopAllActions();
        strip->runAction(
            engine::Sequence::create(engine::EaseBackIn::create(engine::MoveTo::create(kStripFoldDuration, target)),
                                     engine::CallFunc::create([strip] { strip->setVisible(false); })));
        return;
    }
    Settle(strip, true, mStripHome);
    if (!sender) return;
    strip->setPosition(mStripHome.x + sender->getContentSize().width / 2, mStripHome.y);
    strip->runAction(
        engine::Sequence::create(engine::EaseBackOut::create(engine::MoveTo::create(kFlyDuration, mStripHome)),
                                 engine::DelayTime::create(kRestAfterMove)));
}
