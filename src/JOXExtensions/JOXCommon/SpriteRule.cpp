#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/JOXCommon/LoaderLog.h"
#include "JOXExtensions/JOXCommon/SpriteName.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

engine::Node* BaseScene::loadXmlCCSprite(const char* name, bool scale9, int width, int height) {
    layout::SpriteName parsed = layout::parseSpriteName(name ? name : "");
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(parsed.frame);
    if (!frame) {
        loaderLog("Image Frame Not found - %s", parsed.frame.c_str());
        return nullptr;
    }
    engine::Node* sprite = nullptr;
    if (scale9) {
        engine::Scale9Sprite* sliced = engine::Scale9Sprite::createWithSpriteFrame(frame);
        if (sliced) sliced->setContentSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        sprite = sliced;
    } else {
        sprite = engine::Sprite::createWithSpriteFrame(frame);
    }
    if (!sprite) return nullptr;
    sprite->setScaleX(parsed.scaleX);
    sprite->setScaleY(parsed.scaleY);
    return sprite;
}
