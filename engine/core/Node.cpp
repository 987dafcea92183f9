#include "engine/core/Node.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"

namespace engine {

namespace {
Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
long gLiveNodes = 0;
ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

long Node::liveCount() { return gLiveNodes; }

Node::Node() { ++gLiveNodes; }

Node::~Node() {
    --gLiveNodes;
    // Children were retained by this node; they may outlive it elsewhere.
    if (mExtras) {
        for (Node* child : mExtras->children) {
            child->mParent = nullptr;
            child->release();
        }
        mExtras->children.clear();
        if (mExtras->userObject) mExtras->userObject->release();
    }
    actions().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
}

bool Node::init() { return true; }

Node::Extras& Node::extras() {
    if (!mExtras) mExtras.reset(new Extras());
    return *mExtras;
}

const std::vector<Node*>& Node::getChildren() const {
    static const std::vector<Node*> kNone;
    return mExtras ? mExtras->children : kNone;
}

const std::string& Node::getName() const {
    static const std::string kNone;
    return mExtras ? mExtras->name : kNone;
}

void Node::setName(const std::string& name) {
    if (mExtras || !name.empty()) extras().name = name;
}

void Node::insertChild(Node* child, int zOrder) {
    child->mZOrder = zOrder;
    std::vector<Node*>& all = children();
    auto position =
        std::upper_bound(all.begin(), all.end(), zOrder, [](int z, const Node* n) { return z < n->mZOrder; });
    all.insert(position, child);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this || child->mParent) return;
    child->retain();
    if (tag != kInvalidTag) child->mTag = tag;
    insertChild(child, zOrder);
    child->mParent = this;
    if (mRunning) child->onEnter();
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->mTag == tag) return child;
    return nullptr;
}

// Searched from the back: a screen that takes down what it built last goes
// from the last child to the first, and each one is then found and erased
// at once.
void Node::removeChild(Node* child, bool cleanupChild) {
    const std::vector<Node*>& all = getChildren();
    if (std::find(all.rbegin(), all.rend(), child) == all.rend()) return;
    if (child->mRunning) child->onExit();
    if (cleanupChild) child->cleanup();
    // The exit handlers may have changed the children.
    std::vector<Node*>& now = children();
    auto found = std::find(now.rbegin(), now.rend(), child);
    if (found == now.rend()) return;
    now.erase(std::next(found).base());
    child->mParent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeAllChildrenWithCleanup(bool cleanupChildren) {
    if (!mExtras) return;
    std::vector<Node*> leaving;
    leaving.swap(mExtras->children);
    for (Node* child : leaving) {
        if (child->mRunning) child->onExit();
        if (cleanupChildren) child->cleanup();
        child->mParent = nullptr;
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanupSelf) {
    if (mParent) mParent->removeChild(this, cleanupSelf);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!mExtras) return;
    std::vector<Node*>& all = mExtras->children;
    auto found = std::find(all.begin(), all.end(), child);
    if (found == all.end()) return;
    all.erase(found);
    insertChild(child, zOrder);
}

void Node::setLocalZOrder(int zOrder) {
    if (mParent)
        mParent->reorderChild(this, zOrder);
    else
        mZOrder = zOrder;
}

void Node::setPosition(const Vec2& position) { mPosition = position; }
void Node::setAnchorPoint(const Vec2& anchor) { mAnchorPoint = anchor; }
void Node::setContentSize(const Size& size) { mContentSize = size; }
// Setting what a node without extras already has makes none.
void Node::setScale(float scale) {
    if (!mExtras && scale == 1) return;
    extras().scaleX = extras().scaleY = scale;
}

void Node::setScaleX(float scaleX) {
    if (!mExtras && scaleX == 1) return;
    extras().scaleX = scaleX;
}

void Node::setScaleY(float scaleY) {
    if (!mExtras && scaleY == 1) return;
    extras().scaleY = scaleY;
}

void Node::setColor(const Color3B& color) {
    if (!mExtras && color == kWhite) return;
    extras().color = color;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {mAnchorPoint.x * mContentSize.width, mAnchorPoint.y * mContentSize.height};
}

void Node::setUserObject(Ref* object) {
    if (!object && !mExtras) return;
    Ref*& held = extras().userObject;
    if (object) object->retain();
    if (held) held->release();
    held = object;
}

void Node::onEnter() {
    mRunning = true;
    const std::vector<Node*>& all = getChildren();
    for (size_t i = 0; i < all.size(); ++i) all[i]->onEnter();
    resume();
}

void Node::onExit() {
    pause();
    mRunning = false;
    const std::vector<Node*>& all = getChildren();
    for (size_t i = 0; i < all.size(); ++i) all[i]->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const std::vector<Node*>& all = getChildren();
    for (size_t i = 0; i < all.size(); ++i) all[i]->cleanup();
}

Action* Node::runAction(Action* action) {
    actions().addAction(action, this, !mRunning);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

void Node::scheduleUpdate() {
    scheduler().scheduleUpdate(
        this, 0, [this](float dt) { update(dt); }, !mRunning);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(SchedulerCallback callback, const std::string& key, float interval, unsigned repeat, float delay) {
    scheduler().schedule(std::move(callback), this, key, interval, repeat, delay, !mRunning);
}

void Node::scheduleOnce(SchedulerCallback callback, const std::string& key, float delay) {
    scheduler().schedule(std::move(callback), this, key, 0, 0, delay, !mRunning);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, const_cast<Node*>(this)); }

void Node::pause() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

AffineTransform Node::getNodeToParentTransform() const {
    // Scale about the anchor, then place the anchor at the position.
    Vec2 anchor = getAnchorPointInPoints();
    AffineTransform t;
    const float scaleX = getScaleX();
    const float scaleY = getScaleY();
    t.a = scaleX;
    t.d = scaleY;
    t.tx = mPosition.x - anchor.x * scaleX;
    t.ty = mPosition.y - anchor.y * scaleY;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = mParent; p; p = p->mParent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, mContentSize.width, mContentSize.height));
}

void Node::visit(DrawContext& context, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    if (!mVisible) return;
    AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    uint8_t opacity = static_cast<uint8_t>(mOpacity * parentOpacity / 255);
    size_t i = 0;
    const std::vector<Node*>& all = getChildren();
    for (; i < all.size() && all[i]->mZOrder < 0; ++i) all[i]->visit(context, toWorld, opacity);
    draw(context, toWorld, opacity);
    for (; i < all.size(); ++i) all[i]->visit(context, toWorld, opacity);
}

void Node::draw(DrawContext&, const AffineTransform&, uint8_t) {}

}  // namespace engine
