#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/JOXCommon/LayoutEntry.h"
#include "JOXExtensions/JOXCommon/LoaderLog.h"
#include "JOXExtensions/JOXCommon/PixelCount.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "handset/TabIndex.h"

namespace {

constexpr int kButtonIconDepth = 5;

engine::SpriteFrame* buttonFrame(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) loaderLog("Image Frame Not Found- %s", name.c_str());
    return frame;
}

}  // namespace

void BaseScene::loadButton(const layout::Entry& entry, engine::Node* parent) {
    layout::ButtonFrames names;
    if (!layout::buttonFrames(entry.name, names)) {
        loaderLog("Button name too short - \"%s\"; button %s skipped", entry.name.c_str(), entry.selector.c_str());
        return;
    }
    engine::SpriteFrame* normal = buttonFrame(names.normal);
    engine::SpriteFrame* highlighted = buttonFrame(names.highlighted);
    engine::SpriteFrame* selected = buttonFrame(names.selected);
    // A disabled picture is optional: without one the state shows the
    // normal picture. Its absence is logged all the same, as a frame missing.
    engine::SpriteFrame* disabled = buttonFrame(names.disabled);
    if (!normal || !highlighted || !selected) {
        loaderLog("Button %s skipped: frames missing", entry.selector.c_str());
        return;
    }

    engine::ControlButton* button = engine::ControlButton::create(engine::Scale9Sprite::createWithSpriteFrame(normal));
    if (!button) return;
    button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrame(highlighted),
                                        engine::ControlState::Highlighted);
    button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrame(selected),
                                        engine::ControlState::Selected);
    if (disabled)
        button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrame(disabled),
                                            engine::ControlState::Disabled);

    // An absent icon name is looked up too: the layout format reports it as
    // a missing frame with an empty name.
    if (engine::Node* icon =
            loadXmlCCSprite(entry.btnSpriteName.c_str(), entry.scale9 != 0, ToPixelCount(entry.width, "button width"),
                            ToPixelCount(entry.height, "button height"))) {
        const engine::Size& size = button->getContentSize();
        icon->setPosition(size.width / 2, size.height / 2);
        button->addChild(icon, kButtonIconDepth, ButtonIconTag);
    }

    button->setPosition(entry.x, entry.y);
    TabIndex* focus = TabIndex::create(entry.selector.c_str());
    focus->SetInitialButtonPosition(button->getPosition());
    button->setUserObject(focus);

    if (entry.selector == "btnexit") {
        button->addTargetWithActionForControlEvents(
            this, [this](engine::Ref* sender, engine::ControlEvent event) { OnExitButtonClicked(sender, event); },
            engine::kControlEventTouchUpInside);
    }
    SetCCControlButtonSelector(button, entry.selector.c_str());

    parent->addChild(button);
    mNodeList->emplace_back(button);
    mButtonDict->set(entry.selector, button);
}
