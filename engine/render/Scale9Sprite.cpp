#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "Scale9Sprite";

// Splits `total` drawn points into three spans: fixed ends, stretched
// middle; ends wider than the whole shrink evenly and the middle vanishes.
void spans(float picture0, float picture2, float total, float out[3]) {
    float ends = picture0 + picture2;
    if (total >= ends || ends <= 0) {
        out[0] = picture0;
        out[2] = picture2;
        out[1] = std::max(0.0f, total - ends);
    } else {
        float shrink = std::max(0.0f, total) / ends;
        out[0] = picture0 * shrink;
        out[2] = picture2 * shrink;
        out[1] = 0;
    }
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() { return createAutoreleased<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    return createAutoreleasedWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(file, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createAutoreleasedWith<Scale9Sprite>(
        [&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createAutoreleasedWith<Scale9Sprite>(
        [&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

Scale9Sprite::Scale9Sprite() { mAnchorPoint = Vec2(0.5f, 0.5f); }

bool Scale9Sprite::init() { return true; }

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::shared().addImage(file);
    if (!texture) return false;
    return initWithSpriteFrame(SpriteFrame::create(texture, Rect(Vec2(), texture->getPixelSize())), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    mFrame = frame;
    setCapInsets(capInsets);
    setContentSize(getOriginalSize());
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) {
        logPrint(LogPriority::Warn, kTag, "no sprite frame %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    mFrame = frame;
    setCapInsets(capInsets);
}

Size Scale9Sprite::getOriginalSize() const { return mFrame ? mFrame->getRect().size : Size(); }

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    Size size = getOriginalSize();
    if (capInsets.size.width <= 0 || capInsets.size.height <= 0) {
        mCapInsets = Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
        return;
    }
    // Kept inside the picture so no cell has a negative size.
    float x0 = std::clamp(capInsets.getMinX(), 0.0f, size.width);
    float y0 = std::clamp(capInsets.getMinY(), 0.0f, size.height);
    float x1 = std::clamp(capInsets.getMaxX(), x0, size.width);
    float y1 = std::clamp(capInsets.getMaxY(), y0, size.height);
    mCapInsets = Rect(x0, y0, x1 - x0, y1 - y0);
}

void Scale9Sprite::draw(DrawContext& context, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!mFrame || !mFrame->getTexture()) return;
    Size picture = getOriginalSize();
    float scale = Director::getInstance()->getContentScaleFactor();
    if (scale <= 0) scale = 1;

    // Columns left to right and rows top to bottom, in picture points.
    float columns[3] = {mCapInsets.getMinX(), mCapInsets.size.width, picture.width - mCapInsets.getMaxX()};
    float rows[3] = {mCapInsets.getMinY(), mCapInsets.size.height, picture.height - mCapInsets.getMaxY()};
    float drawnColumns[3], drawnRows[3];
    spans(columns[0], columns[2], mContentSize.width, drawnColumns);
    spans(rows[0], rows[2], mContentSize.height, drawnRows);

    TextureId texture = mFrame->getTexture()->getName();
    Color4B color(getColor(), opacity);
    float pictureV = 0;
    float top = mContentSize.height;
    for (int row = 0; row < 3; ++row) {
        float pictureU = 0;
        float left = 0;
        for (int column = 0; column < 3; ++column) {
            if (columns[column] > 0 && rows[row] > 0 && drawnColumns[column] > 0 && drawnRows[row] > 0) {
                Rect part(pictureU * scale, pictureV * scale, columns[column] * scale, rows[row] * scale);
                Rect local(left, top - drawnRows[row], drawnColumns[column], drawnRows[row]);
                drawTexturedRect(context, nodeToWorld, texture, mFrame->textureRegion(part), mFrame->isRotated(), local,
                                 color, mTag);
            }
            pictureU += columns[column];
            left += drawnColumns[column];
        }
        pictureV += rows[row];
        top -= drawnRows[row];
    }
}

}  // namespace engine
