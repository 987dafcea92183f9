#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/JOXCommon/LayoutEntry.h"
#include "JOXExtensions/JOXCommon/LoaderLog.h"
#include "JOXExtensions/JOXCommon/PixelCount.h"
#include "JOXExtensions/JOXCommon/Textbox/CCText.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollView.h"

// Layout entries other than buttons and groups.

void BaseScene::loadSprite(const layout::Entry& entry, engine::Node* parent) {
    engine::Node* sprite =
        loadXmlCCSprite(entry.name.c_str(), entry.scale9 != 0, ToPixelCount(entry.width, "sprite width"),
                        ToPixelCount(entry.height, "sprite height"));
    if (!sprite) return;
    parent->addChild(sprite);
    mNodeList->emplace_back(sprite);
    sprite->setPosition(entry.x, entry.y);
    GetUIReference(sprite, entry.name.c_str());
    mButtonDict->set(entry.name, sprite);
}

void BaseScene::loadText(int number, const layout::Entry& entry, engine::Node* parent) {
    jox::CCText* text = jox::CCText::create();
    if (!text) return;
    text->setPosition(entry.x, entry.y);
    text->setContentSize(engine::Size(entry.width, entry.height));
    text->setTag(number);
    parent->addChild(text);
    mNodeList->emplace_back(text);
    text->SetTextWithString(entry.name);
    const std::string& reference = entry.referenceName();
    GetUIReference(text, reference.c_str());
    mButtonDict->set(reference, text);
}

void BaseScene::loadAnimation(const layout::Entry& entry, engine::Node* parent) {
    engine::Sprite* sprite = engine::Sprite::create();
    if (!sprite) return;
    if (engine::Animation* animation = loadCCAnimationXml(entry.name.c_str()))
        sprite->runAction(engine::Animate::create(animation));
    sprite->setPosition(entry.x, entry.y);
    parent->addChild(sprite);
    mButtonDict->set(entry.name, sprite);
    GetUIReference(sprite, entry.name.c_str());
}

void BaseScene::loadScrollView(const layout::Entry& entry, engine::Node* parent) {
    engine::Node* content = loadXmlCCSprite(entry.name.c_str(), false, 0, 0);
    if (!content) {
        loaderLog("Scroll view %s skipped: no content", entry.name.c_str());
        return;
    }
    engine::Size viewSize(entry.width, entry.height);
    engine::ScrollView* view = engine::ScrollView::create(viewSize, content);
    if (!view) return;
    view->setPosition(entry.x - entry.width / 2, entry.y - entry.height / 2);
    view->setDirection(engine::ScrollDirection::Vertical);
    view->setContentOffset(engine::Vec2(0, -content->getContentSize().height / 2), false);
    parent->addChild(view);
    GetUIReference(view, entry.name.c_str());
}
