#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A picture within a texture, as a sprite sheet describes it. Pixel values
// are as the sheet gives them; the point values divide them by the
// director's content scale factor.
//
// rect: where the picture sits in the texture (origin at the texture's
// top-left) with the picture's own, upright width and height. A rotated
// picture is stored 90 degrees clockwise, so it covers rect.height x
// rect.width texture pixels from rect.origin.
// offset: how far the centre of the (trimmed) picture lies from the centre
// of the original picture, x to the right and y upwards.
// originalSize: the picture's size before trimming.
class SpriteFrame : public Ref {
public:
    // The whole rectangle, untrimmed and upright.
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels);
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                               const Size& originalSizeInPixels);
    bool init(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
              const Size& originalSizeInPixels);
    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return mTexture.get(); }
    bool isRotated() const { return mRotated; }
    const Rect& getRectInPixels() const { return mRectInPixels; }
    const Vec2& getOffsetInPixels() const { return mOffsetInPixels; }
    const Size& getOriginalSizeInPixels() const { return mOriginalSizeInPixels; }
    Rect getRect() const;
    Vec2 getOffset() const;
    Size getOriginalSize() const;

    // The texture pixels covered by part of the picture. `part` is in the
    // picture's upright pixels, origin at its top-left.
    Rect textureRegion(const Rect& part) const;
    // The texture pixels of the whole picture.
    Rect textureRegion() const;

private:
    RefPtr<Texture2D> mTexture;
    Rect mRectInPixels;
    bool mRotated = false;
    Vec2 mOffsetInPixels;
    Size mOriginalSizeInPixels;
};

}  // namespace engine
