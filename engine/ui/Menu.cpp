#include "engine/ui/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/NodeHit.h"

namespace engine {

MenuItem* MenuItem::create(MenuCallback callback) {
    MenuItem* item = new MenuItem();
    item->init(std::move(callback));
    item->autorelease();
    return item;
}

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

bool MenuItem::init(MenuCallback callback) {
    mCallback = std::move(callback);
    return Node::init();
}

void MenuItem::activate() {
    if (!mEnabled || !mCallback) return;
    RefPtr<MenuItem> keep(this);
    MenuCallback callback = mCallback;
    callback(this);
}

MenuItemLabel* MenuItemLabel::create(Node* label, MenuCallback callback) {
    MenuItemLabel* item = new MenuItemLabel();
    if (!item->init(label, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemLabel::init(Node* label, MenuCallback callback) {
    if (!label) {
        logPrint(LogPriority::Warn, "Menu", "menu item without a label");
        return false;
    }
    if (!MenuItem::init(std::move(callback))) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == mLabel) return;
    if (mLabel) removeChild(mLabel);
    mLabel = label;
    if (!mLabel) return;
    if (mLabel->getParent()) mLabel->removeFromParent();
    mLabel->setAnchorPoint(Vec2(0, 0));
    mLabel->setPosition(Vec2(0, 0));
    addChild(mLabel);
    setContentSize(mLabel->getContentSize());
}

Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

Menu::~Menu() { TouchDispatcher::shared().removeListener(this); }

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

void Menu::addChild(Node* child, int zOrder, int tag) {
    if (!dynamic_cast<MenuItem*>(child)) {
        logPrint(LogPriority::Warn, "Menu", "a menu holds menu items only");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

void Menu::onEnter() {
    Node::onEnter();
    TouchListener listener;
    listener.owner = this;
    listener.swallowTouches = true;
    listener.began = [this](Touch* touch) { return onTouchBegan(touch); };
    listener.moved = [this](Touch* touch) { onTouchMoved(touch); };
    listener.ended = [this](Touch* touch) { onTouchEnded(touch); };
    listener.cancelled = [this](Touch* touch) { onTouchCancelled(touch); };
    TouchDispatcher::shared().addListener(std::move(listener));
}

void Menu::onExit() {
    TouchDispatcher::shared().removeListener(this);
    if (mSelectedItem) mSelectedItem->unselected();
    mSelectedItem.reset();
    mTracking = false;
    Node::onExit();
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    // The item drawn last is on top.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        auto* item = static_cast<MenuItem*>(*it);
        if (item->isVisible() && item->isEnabled() && worldBoundingBox(item).containsPoint(touch->location))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (mTracking || !mEnabled || !isShownWithAncestors(this)) return false;
    mSelectedItem = RefPtr<MenuItem>(itemForTouch(touch));
    if (!mSelectedItem) return false;
    mTracking = true;
    mTouchId = touch->id;
    mSelectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!mTracking || touch->id != mTouchId) return;
    MenuItem* item = itemForTouch(touch);
    if (mSelectedItem == item) return;
    if (mSelectedItem) mSelectedItem->unselected();
    mSelectedItem = RefPtr<MenuItem>(item);
    if (mSelectedItem) mSelectedItem->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!mTracking || touch->id != mTouchId) return;
    mTracking = false;
    RefPtr<MenuItem> item = mSelectedItem;
    mSelectedItem.reset();
    if (!item) return;
    item->unselected();
    // An item taken out of the menu during the touch is not activated.
    if (item->getParent() == this) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (!mTracking || touch->id != mTouchId) return;
    mTracking = false;
    if (mSelectedItem) mSelectedItem->unselected();
    mSelectedItem.reset();
}

}  // namespace engine
