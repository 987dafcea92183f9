#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "Sprite";

}  // namespace

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rectInPixels) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithFile(file, rectInPixels); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rectInPixels) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rectInPixels); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::Sprite() { mAnchorPoint = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() {
    // A frame animation restores its frame when stopped; that must reach a
    // whole sprite, not the node left once this destructor has run.
    stopAllActions();
}

bool Sprite::init() {
    setSpriteFrame(nullptr);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::shared().addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rectInPixels) {
    Texture2D* texture = TextureCache::shared().addImage(file);
    return texture && initWithTexture(texture, rectInPixels);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getPixelSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectInPixels) {
    if (!texture) return false;
    return initWithSpriteFrame(SpriteFrame::create(texture, rectInPixels));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) {
        logPrint(LogPriority::Warn, kTag, "no sprite frame %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (mFrame == frame) return;
    mFrame = frame;
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) {
        logPrint(LogPriority::Warn, kTag, "no sprite frame %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::draw(DrawContext& context, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!mFrame || !mFrame->getTexture()) return;
    // The trimmed picture sits in the original one by its offset from the
    // centre.
    Rect rect = mFrame->getRect();
    Size original = mFrame->getOriginalSize();
    Vec2 offset = mFrame->getOffset();
    Rect local((original.width - rect.size.width) / 2 + offset.x, (original.height - rect.size.height) / 2 + offset.y,
               rect.size.width, rect.size.height);
    drawTexturedRect(context, nodeToWorld, mFrame->getTexture()->getName(), mFrame->textureRegion(),
                     mFrame->isRotated(), local, Color4B(getColor(), opacity), mTag);
}

}  // namespace engine
