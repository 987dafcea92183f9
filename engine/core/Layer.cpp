#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

Layer::~Layer() {
    TouchDispatcher::shared().removeListener(this);
    KeypadDispatcher::shared().removeListener(this);
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onEnter() {
    if (mTouchEnabled) registerTouch();
    if (mKeypadEnabled) registerKeypad();
    Node::onEnter();
}

void Layer::onExit() {
    TouchDispatcher::shared().removeListener(this);
    KeypadDispatcher::shared().removeListener(this);
    Node::onExit();
}

void Layer::registerTouch() {
    TouchListener listener;
    listener.owner = this;
    listener.priority = mTouchPriority;
    listener.swallowTouches = false;
    listener.began = [this](Touch* touch) { return onTouchBegan(touch); };
    listener.moved = [this](Touch* touch) { onTouchMoved(touch); };
    listener.ended = [this](Touch* touch) { onTouchEnded(touch); };
    listener.cancelled = [this](Touch* touch) { onTouchCancelled(touch); };
    TouchDispatcher::shared().addListener(std::move(listener));
}

void Layer::registerKeypad() {
    KeypadListener listener;
    listener.owner = this;
    listener.backClicked = [this] { keyBackClicked(); };
    listener.menuClicked = [this] { keyMenuClicked(); };
    listener.keyClicked = [this](int code, int state) { keyClicked(code, state); };
    KeypadDispatcher::shared().addListener(std::move(listener));
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == mTouchEnabled) return;
    mTouchEnabled = enabled;
    if (!mRunning) return;
    if (enabled)
        registerTouch();
    else
        TouchDispatcher::shared().removeListener(this);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == mKeypadEnabled) return;
    mKeypadEnabled = enabled;
    if (!mRunning) return;
    if (enabled)
        registerKeypad();
    else
        KeypadDispatcher::shared().removeListener(this);
}

bool Layer::onTouchBegan(Touch*) { return false; }
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}
void Layer::keyBackClicked() {}
void Layer::keyMenuClicked() {}
void Layer::keyClicked(int, int) {}

}  // namespace engine
