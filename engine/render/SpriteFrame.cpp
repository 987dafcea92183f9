#include "engine/render/SpriteFrame.h"

#include "engine/core/Director.h"

namespace engine {

namespace {
float pointsPerPixel() {
    float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? 1 / scale : 1;
}
}  // namespace

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels) {
    return create(texture, rectInPixels, false, Vec2(), rectInPixels.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                                 const Size& originalSizeInPixels) {
    return createAutoreleased<SpriteFrame>(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                       const Size& originalSizeInPixels) {
    mTexture = texture;
    mRectInPixels = rectInPixels;
    mRotated = rotated;
    mOffsetInPixels = offsetInPixels;
    mOriginalSizeInPixels = originalSizeInPixels;
    // A sheet without an original size means the picture is untrimmed.
    if (mOriginalSizeInPixels.width <= 0 || mOriginalSizeInPixels.height <= 0)
        mOriginalSizeInPixels = rectInPixels.size;
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    return create(mTexture.get(), mRectInPixels, mRotated, mOffsetInPixels, mOriginalSizeInPixels);
}

Rect SpriteFrame::getRect() const {
    float s = pointsPerPixel();
    return Rect(mRectInPixels.origin.x * s, mRectInPixels.origin.y * s, mRectInPixels.size.width * s,
                mRectInPixels.size.height * s);
}

Vec2 SpriteFrame::getOffset() const { return mOffsetInPixels * pointsPerPixel(); }

Size SpriteFrame::getOriginalSize() const {
    float s = pointsPerPixel();
    return Size(mOriginalSizeInPixels.width * s, mOriginalSizeInPixels.height * s);
}

Rect SpriteFrame::textureRegion(const Rect& part) const {
    const Vec2& at = mRectInPixels.origin;
    if (!mRotated) return Rect(at.x + part.origin.x, at.y + part.origin.y, part.size.width, part.size.height);
    // Turned clockwise: the picture's top runs down the region's right side,
    // so picture (u, v) lies at texture (x + height - v, y + u).
    float height = mRectInPixels.size.height;
    return Rect(at.x + height - part.getMaxY(), at.y + part.getMinX(), part.size.height, part.size.width);
}

Rect SpriteFrame::textureRegion() const { return textureRegion(Rect(Vec2(), mRectInPixels.size)); }

}  // namespace engine
