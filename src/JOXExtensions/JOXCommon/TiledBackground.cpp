#include "JOXExtensions/JOXCommon/TiledBackground.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

engine::Sprite* AttachTiledBackground(engine::Node* parent, const char* picture, int depth) {
    if (!parent || !picture) return nullptr;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create(picture, engine::Rect(0, 0, window.width, window.height));
    if (!background) {
        engine::logPrint(engine::LogPriority::Error, "TiledBackground", "background %s missing", picture);
        return nullptr;
    }
    // Repeating, so the picture tiles the window.
    if (engine::Texture2D* texture = background->getTexture()) {
        texture->setLinearFilter(true);
        texture->setRepeatWrap(true);
    }
    background->setPosition(window.width / 2, window.height / 2);
    parent->addChild(background, depth);
    return background;
}
