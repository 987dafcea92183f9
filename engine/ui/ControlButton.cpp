#include "engine/ui/ControlButton.h"

#include <algorithm>

#include "engine/core/IntervalActions.h"
#include "engine/core/Touch.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/NodeHit.h"

namespace engine {

namespace {
constexpr float kZoomDuration = 0.05f;
constexpr int kBackgroundDepth = 0;
constexpr int kTitleDepth = 1;
}  // namespace

ControlButton* ControlButton::create() { return createAutoreleased<ControlButton>(); }

ControlButton* ControlButton::create(Scale9Sprite* background) { return create(nullptr, background); }

ControlButton* ControlButton::create(Node* title, Scale9Sprite* background) {
    return createAutoreleasedWith<ControlButton>(
        [&](ControlButton* button) { return button->initWithTitleAndBackgroundSprite(title, background); });
}

ControlButton::ControlButton() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ControlButton::~ControlButton() {
    for (Scale9Sprite*& background : mBackgrounds) {
        if (background) background->release();
        background = nullptr;
    }
}

bool ControlButton::init() { return Node::init(); }

bool ControlButton::initWithBackgroundSprite(Scale9Sprite* background) {
    return initWithTitleAndBackgroundSprite(nullptr, background);
}

bool ControlButton::initWithTitleAndBackgroundSprite(Node* title, Scale9Sprite* background) {
    if (!init()) return false;
    if (background) {
        Size size = background->getContentSize();
        setBackgroundSpriteForState(background, ControlState::Normal);
        setContentSize(size);
    }
    if (title) {
        setTitleLabel(title);
        if (!background) setContentSize(title->getContentSize());
    }
    return true;
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state) {
    Scale9Sprite*& slot = mBackgrounds[static_cast<int>(state)];
    if (slot == sprite) return;
    if (sprite) sprite->retain();
    Scale9Sprite* old = slot;
    slot = sprite;
    if (old) {
        bool stillUsed = std::find(std::begin(mBackgrounds), std::end(mBackgrounds), old) != std::end(mBackgrounds);
        if (!stillUsed && old->getParent() == this) removeChild(old);
        old->release();
    }
    if (sprite && sprite->getParent() != this) {
        if (sprite->getParent()) sprite->removeFromParent();
        addChild(sprite, kBackgroundDepth);
    }
    layoutChildren();
    updateBackgrounds();
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(ControlState state) const {
    return mBackgrounds[static_cast<int>(state)];
}

Scale9Sprite* ControlButton::getCurrentBackground() const {
    Scale9Sprite* own = mBackgrounds[static_cast<int>(getState())];
    return own ? own : mBackgrounds[static_cast<int>(ControlState::Normal)];
}

void ControlButton::setTitleLabel(Node* title) {
    if (title == mTitle) return;
    if (mTitle) removeChild(mTitle);
    mTitle = title;
    if (mTitle) {
        if (mTitle->getParent()) mTitle->removeFromParent();
        mTitle->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(mTitle, kTitleDepth);
    }
    layoutChildren();
}

void ControlButton::setContentSize(const Size& size) {
    Node::setContentSize(size);
    layoutChildren();
}

void ControlButton::layoutChildren() {
    Vec2 centre(mContentSize.width / 2, mContentSize.height / 2);
    for (Scale9Sprite* background : mBackgrounds) {
        if (!background) continue;
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        background->setContentSize(mContentSize);
        background->setPosition(centre);
    }
    if (mTitle) mTitle->setPosition(centre);
}

ControlState ControlButton::getState() const {
    if (!mEnabled) return ControlState::Disabled;
    if (mHighlighted) return ControlState::Highlighted;
    if (mSelected) return ControlState::Selected;
    return ControlState::Normal;
}

void ControlButton::updateBackgrounds() {
    Scale9Sprite* current = getCurrentBackground();
    for (Scale9Sprite* background : mBackgrounds)
        if (background) background->setVisible(background == current);
}

void ControlButton::setEnabled(bool enabled) {
    if (!enabled) cancelTrackingTouch();
    mEnabled = enabled;
    updateBackgrounds();
}

void ControlButton::setSelected(bool selected) {
    mSelected = selected;
    updateBackgrounds();
}

void ControlButton::setHighlighted(bool highlighted) {
    mHighlighted = highlighted;
    updateBackgrounds();
    if (!mZoomOnTouchDown || highlighted == mZoomed) return;
    // A zoom still running back to rest keeps the rest scale it started from.
    if (highlighted && !getActionByTag(kZoomActionTag)) {
        mRestScaleX = getScaleX();
        mRestScaleY = getScaleY();
    }
    mZoomed = highlighted;
    stopActionByTag(kZoomActionTag);
    float ratio = highlighted ? mZoomScaleRatio : 1.0f;
    Action* zoom = ScaleTo::create(kZoomDuration, mRestScaleX * ratio, mRestScaleY * ratio);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void ControlButton::addTargetWithActionForControlEvents(Ref* target, ControlAction action, unsigned events) {
    if (!action) return;
    for (unsigned bit = 1; bit & kControlEventAll; bit <<= 1)
        if (events & bit) mRegistrations.push_back({target, action, static_cast<ControlEvent>(bit)});
}

void ControlButton::removeTargetWithActionForControlEvents(Ref* target, unsigned events) {
    mRegistrations.erase(
        std::remove_if(mRegistrations.begin(), mRegistrations.end(),
                       [&](const Registration& r) { return (r.event & events) && (!target || r.target == target); }),
        mRegistrations.end());
}

void ControlButton::sendActionsForControlEvents(unsigned events) {
    // An action may drop the last reference to the button or change the list.
    RefPtr<ControlButton> keep(this);
    for (unsigned bit = 1; bit & kControlEventAll; bit <<= 1) {
        if (!(events & bit)) continue;
        std::vector<ControlAction> actions;
        for (const Registration& r : mRegistrations)
            if (r.event == bit) actions.push_back(r.action);
        for (const ControlAction& action : actions) action(this, static_cast<ControlEvent>(bit));
    }
}

bool ControlButton::isTouchInside(const Touch* touch) const {
    return worldBoundingBox(this).containsPoint(touch->location);
}

void ControlButton::cancelTrackingTouch() {
    if (!isTracking()) return;
    RefPtr<ControlButton> keep(this);
    endPress();
    sendActionsForControlEvents(kControlEventTouchCancel);
}

void ControlButton::endPress() {
    stopTracking();
    setHighlighted(false);
}

void ControlButton::onEnter() {
    Node::onEnter();
    registerTouch();
}

void ControlButton::onExit() {
    unregisterTouch();
    dropPress();
    Node::onExit();
}

// Ends a press quietly and at once: off the scene its touch no longer
// arrives, and nothing of the press should run later.
void ControlButton::dropPress() {
    stopTracking();
    mHighlighted = false;
    if (mZoomed) {
        stopActionByTag(kZoomActionTag);
        setScaleX(mRestScaleX);
        setScaleY(mRestScaleY);
        mZoomed = false;
    }
    updateBackgrounds();
}

bool ControlButton::acceptsTouch(const Touch* touch) const {
    return mEnabled && isShownWithAncestors(this) && isTouchInside(touch);
}

void ControlButton::touchBegan(Touch*) {
    setHighlighted(true);
    sendActionsForControlEvents(kControlEventTouchDown);
}

void ControlButton::touchMoved(Touch* touch) {
    bool inside = isTouchInside(touch);
    if (inside != mHighlighted) setHighlighted(inside);
    sendActionsForControlEvents(inside ? kControlEventTouchDragInside : kControlEventTouchDragOutside);
}

void ControlButton::touchEnded(Touch* touch) {
    RefPtr<ControlButton> keep(this);
    bool inside = isTouchInside(touch);
    endPress();
    sendActionsForControlEvents(inside ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void ControlButton::touchCancelled(Touch*) {
    RefPtr<ControlButton> keep(this);
    endPress();
    sendActionsForControlEvents(kControlEventTouchCancel);
}

}  // namespace engine
