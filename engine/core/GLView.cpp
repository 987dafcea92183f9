#include "engine/core/GLView.h"

#include <algorithm>

#include "engine/core/TouchDispatcher.h"

namespace engine {

void GLView::setFrameSize(float width, float height) {
    mFrameSize = Size(width, height);
    if (mDesignSize.width <= 0 || mDesignSize.height <= 0) mDesignSize = mFrameSize;
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    mDesignSize = Size(width, height);
    mPolicy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    if (mDesignSize.width <= 0 || mDesignSize.height <= 0 || mFrameSize.width <= 0 || mFrameSize.height <= 0) {
        mScaleX = mScaleY = 1;
        mViewport = Rect(0, 0, mFrameSize.width, mFrameSize.height);
        return;
    }
    mScaleX = mFrameSize.width / mDesignSize.width;
    mScaleY = mFrameSize.height / mDesignSize.height;
    if (mPolicy == ResolutionPolicy::ShowAll) mScaleX = mScaleY = std::min(mScaleX, mScaleY);
    if (mPolicy == ResolutionPolicy::NoBorder) mScaleX = mScaleY = std::max(mScaleX, mScaleY);
    float width = mDesignSize.width * mScaleX;
    float height = mDesignSize.height * mScaleY;
    mViewport = Rect((mFrameSize.width - width) / 2, (mFrameSize.height - height) / 2, width, height);
}

Size GLView::getVisibleSize() const {
    if (mPolicy != ResolutionPolicy::NoBorder) return mDesignSize;
    return Size(mFrameSize.width / mScaleX, mFrameSize.height / mScaleY);
}

Vec2 GLView::getVisibleOrigin() const {
    if (mPolicy != ResolutionPolicy::NoBorder) return Vec2();
    Size visible = getVisibleSize();
    return Vec2((mDesignSize.width - visible.width) / 2, (mDesignSize.height - visible.height) / 2);
}

Vec2 GLView::convertViewToDesign(const Vec2& viewPoint) const {
    float fromBottom = mFrameSize.height - viewPoint.y;
    return Vec2((viewPoint.x - mViewport.origin.x) / mScaleX, (fromBottom - mViewport.origin.y) / mScaleY);
}

Vec2 GLView::convertDesignToView(const Vec2& designPoint) const {
    float fromBottom = designPoint.y * mScaleY + mViewport.origin.y;
    return Vec2(designPoint.x * mScaleX + mViewport.origin.x, mFrameSize.height - fromBottom);
}

void GLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    dispatchTouches(&TouchDispatcher::touchBegan, count, ids, xs, ys);
}

void GLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    dispatchTouches(&TouchDispatcher::touchMoved, count, ids, xs, ys);
}

void GLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    dispatchTouches(&TouchDispatcher::touchEnded, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    dispatchTouches(&TouchDispatcher::touchCancelled, count, ids, xs, ys);
}

void GLView::dispatchTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]) const {
    TouchDispatcher& dispatcher = TouchDispatcher::shared();
    for (int i = 0; i < count; ++i) (dispatcher.*phase)(ids[i], convertViewToDesign(Vec2(xs[i], ys[i])));
}

}  // namespace engine
