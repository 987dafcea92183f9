#include "engine/render/Texture2D.h"

#include "engine/core/Director.h"

namespace engine {

Texture2D* Texture2D::create(TextureId id, const std::string& path) { return createAutoreleased<Texture2D>(id, path); }

Texture2D::~Texture2D() {
    if (mId != 0) Backend::platform().releaseTexture(mId);
}

bool Texture2D::init(TextureId id, const std::string& path) {
    mId = id;
    mPath = path;
    mPixelSize = id != 0 ? Backend::platform().textureSize(id) : Size();
    return true;
}

Size Texture2D::getContentSize() const {
    float scale = Director::getInstance()->getContentScaleFactor();
    if (scale <= 0) scale = 1;
    return Size(mPixelSize.width / scale, mPixelSize.height / scale);
}

void Texture2D::setLinearFilter(bool linear) {
    mLinearFilter = linear;
    reapplyParameters();
}

void Texture2D::setRepeatWrap(bool repeat) {
    mRepeatWrap = repeat;
    reapplyParameters();
}

void Texture2D::reapplyParameters() {
    if (mId != 0) Backend::platform().setTextureParameters(mId, mLinearFilter, mRepeatWrap);
}

}  // namespace engine
