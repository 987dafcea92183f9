#include "screens/MenuScreenKit.h"

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/JOXCommon/PixelCount.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/GLView.h"
#include "engine/core/IntervalActions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/CTintpool.h"
#include "handset/TabIndex.h"
#include "navigation/ScreenFlowHandler.h"

namespace menukit {

namespace {

constexpr const char* kSoundOnFrame = "99ticaud";
constexpr const char* kSoundOffFrame = "99ticmute";
constexpr float kRestAfterMove = 0.1f;

void PressedOff(engine::Ref* sender) {
    if (auto* button = dynamic_cast<engine::ControlButton*>(sender)) button->setEnabled(false);
    engine::AudioEngine::shared().stopAllEffects();
}

}  // namespace

void Bind(BaseScene* screen, engine::ControlButton* button, std::function<void(engine::Ref* sender)> action) {
    if (!screen || !button) return;
    button->addTargetWithActionForControlEvents(
        screen, [action](engine::Ref* sender, engine::ControlEvent) { action(sender); },
        engine::kControlEventTouchUpInside);
    button->addTargetWithActionForControlEvents(
        screen,
        [screen](engine::Ref* sender, engine::ControlEvent event) { screen->EnableHoverOnTouch(sender, event); },
        engine::kControlEventTouchDown);
}

void ShowSoundState(engine::ControlButton* button) {
    if (!button) return;
    auto* icon = dynamic_cast<engine::Sprite*>(button->getChildByTag(ButtonIconTag));
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::shared().getSpriteFrameByName(BaseScene::m_mute ? kSoundOffFrame : kSoundOnFrame);
    if (icon && frame) icon->setSpriteFrame(frame);
}

void ToggleSound(engine::ControlButton* button) {
    BaseScene::m_mute = !BaseScene::m_mute;
    const float volume = BaseScene::m_mute ? 0.0f : 1.0f;
    engine::AudioEngine::shared().setBackgroundMusicVolume(volume);
    engine::AudioEngine::shared().setEffectsVolume(volume);
    ShowSoundState(button);
}

engine::Point HomePosition(const engine::Node* button) {
    const auto* focus = dynamic_cast<const TabIndex*>(button->getUserObject());
    return focus ? focus->GetInitialButtonPosition() : button->getPosition();
}

void SlideIn(const ButtonList& buttons, SlideFrom from, float duration, bool makeVisible) {
    const float windowWidth = engine::Director::getInstance()->getWinSize().width;
    for (const auto& button : buttons) {
        const engine::Point home = HomePosition(button.get());
        button->setPosition(home);
        const float width = button->getContentSize().width;
        button->setPosition(from == SlideFrom::Left ? -width : windowWidth + width, home.y);
        if (makeVisible) button->setVisible(true);
        button->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::MoveTo::create(duration, home)),
                                                   engine::DelayTime::create(kRestAfterMove)));
    }
}

void RestartLevel(engine::Ref* sender) {
    PressedOff(sender);
    jox::ScreenFlowHandler::sharedScreenFlowHandler()->RemoveCurrentPopUp(sender);
    if (CTintpool* game = CTintpool::mTintpoolGame) game->InitTintpool();
}

void BackToMainMenu(engine::Ref* sender) {
    PressedOff(sender);
    jox::ScreenFlowHandler::sharedScreenFlowHandler()->RemovePopUpAndSetMainMenu(sender);
}

PixelRect ToViewPixels(float x, float y, float width, float height, HeightScale heightScale) {
    engine::Director* director = engine::Director::getInstance();
    const engine::GLView* view = director->getOpenGLView();
    const float sx = view->getScaleX();
    const float sy = view->getScaleY();
    const engine::Rect& viewport = view->getViewPortRect();
    const float windowHeight = director->getWinSize().height;
    PixelRect rect;
    rect.x = ToPixelCount((x - width / 2) * sx + viewport.origin.x, "view x");
    rect.y = ToPixelCount((windowHeight - y - height / 2) * sy + viewport.origin.y, "view y");
    rect.width = ToPixelCount(width * sx, "view width");
    rect.height = ToPixelCount(height * (heightScale == HeightScale::Vertical ? sy : sx), "view height");
    return rect;
}

}  // namespace menukit
