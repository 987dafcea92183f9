#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/DrawContext.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Touch.h"
#include "engine/ui/NodeHit.h"

namespace engine {

namespace {
constexpr float kScrollDuration = 0.15f;
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAutoreleasedWith<ScrollView>(
        [&](ScrollView* view) { return view->initWithViewSize(viewSize, container); });
}

ScrollView::~ScrollView() = default;

bool ScrollView::init() { return initWithViewSize(Size(), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    setContentSize(viewSize);
    setContainer(container ? container : Node::create());
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    setContentSize(size);
    setContentOffset(getContentOffset());
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == mContainer) return;
    if (mContainer) removeChild(mContainer);
    mContainer = container;
    if (mContainer->getParent()) mContainer->removeFromParent();
    mContainer->setAnchorPoint(Vec2(0, 0));
    addChild(mContainer);
    setContentOffset(Vec2());
}

Vec2 ScrollView::minContainerOffset() const {
    Size content(mContainer->getContentSize().width * mContainer->getScaleX(),
                 mContainer->getContentSize().height * mContainer->getScaleY());
    return Vec2(std::min(0.0f, mContentSize.width - content.width), mContentSize.height - content.height);
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, std::max(0.0f, minContainerOffset().y)); }

Vec2 ScrollView::clamped(const Vec2& offset) const {
    Vec2 low = minContainerOffset();
    Vec2 high = maxContainerOffset();
    return Vec2(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    Vec2 target = clamped(offset);
    mContainer->stopActionByTag(kScrollActionTag);
    if (!animated) {
        mContainer->setPosition(target);
        return;
    }
    Action* move = MoveTo::create(kScrollDuration, target);
    move->setTag(kScrollActionTag);
    mContainer->runAction(move);
}

Vec2 ScrollView::getContentOffset() const { return mContainer->getPosition(); }

void ScrollView::setTouchEnabled(bool enabled) {
    if (enabled == mTouchEnabled) return;
    mTouchEnabled = enabled;
    stopTracking();
    if (!mRunning) return;
    if (enabled)
        registerTouch();
    else
        unregisterTouch();
}

void ScrollView::onEnter() {
    Node::onEnter();
    if (mTouchEnabled) registerTouch();
}

void ScrollView::onExit() {
    unregisterTouch();
    Node::onExit();
}

bool ScrollView::acceptsTouch(const Touch* touch) const {
    return isShownWithAncestors(this) && worldBoundingBox(this).containsPoint(touch->location);
}

void ScrollView::touchBegan(Touch*) { mContainer->stopActionByTag(kScrollActionTag); }

void ScrollView::touchMoved(Touch* touch) {
    // The drag in this node's own units, so a scaled view follows the finger.
    Vec2 delta = convertToNodeSpace(touch->location) - convertToNodeSpace(touch->previousLocation);
    if (mDirection == ScrollDirection::Vertical) delta.x = 0;
    if (mDirection == ScrollDirection::Horizontal) delta.y = 0;
    setContentOffset(getContentOffset() + delta);
}

void ScrollView::visit(DrawContext& context, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    if (!mVisible) return;
    Rect view = parentToWorld.concat(getNodeToParentTransform())
                    .applyToRect(Rect(0, 0, mContentSize.width, mContentSize.height));
    if (context.clipped) view = view.intersection(context.clip);
    // Nothing of the content can show through an empty window.
    if (view.size.width <= 0 || view.size.height <= 0) return;
    DrawContext inner = context;
    inner.clipped = true;
    inner.clip = view;
    Node::visit(inner, parentToWorld, parentOpacity);
}

}  // namespace engine
