#include "engine/ui/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"
#include "engine/ui/NodeHit.h"

namespace engine {

MenuItem* MenuItem::create(MenuCallback callback) { return createAutoreleased<MenuItem>(std::move(callback)); }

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
    return createAutoreleased<MenuItemLabel>(label, std::move(callback));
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
    return createAutoreleasedWith<Menu>([&](Menu* menu) { return menu->initWithArray(items); });
}

Menu::~Menu() = default;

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
    registerTouch();
}

void Menu::onExit() {
    unregisterTouch();
    if (mSelectedItem) mSelectedItem->unselected();
    mSelectedItem.reset();
    Node::onExit();
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    // The item drawn last is on top.
    const std::vector<Node*>& items = getChildren();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = static_cast<MenuItem*>(*it);
        if (item->isVisible() && item->isEnabled() && worldBoundingBox(item).containsPoint(touch->location))
            return item;
    }
    return nullptr;
}

bool Menu::acceptsTouch(const Touch* touch) const {
    return mEnabled && isShownWithAncestors(this) && itemForTouch(touch);
}

void Menu::touchBegan(Touch* touch) {
    mSelectedItem = RefPtr<MenuItem>(itemForTouch(touch));
    mSelectedItem->selected();
}

void Menu::touchMoved(Touch* touch) {
    MenuItem* item = itemForTouch(touch);
    if (mSelectedItem == item) return;
    if (mSelectedItem) mSelectedItem->unselected();
    mSelectedItem = RefPtr<MenuItem>(item);
    if (mSelectedItem) mSelectedItem->selected();
}

void Menu::touchEnded(Touch*) {
    RefPtr<MenuItem> item = mSelectedItem;
    mSelectedItem.reset();
    if (!item) return;
    item->unselected();
    // An item taken out of the menu during the touch is not activated.
    if (item->getParent() == this) item->activate();
}

void Menu::touchCancelled(Touch*) {
    if (mSelectedItem) mSelectedItem->unselected();
    mSelectedItem.reset();
}

}  // namespace engine
