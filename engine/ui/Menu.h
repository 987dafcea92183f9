#pragma once

#include <functional>
#include <vector>

#include "engine/ui/SingleTouchNode.h"

namespace engine {

struct Touch;

using MenuCallback = std::function<void(Ref* sender)>;

// One entry of a menu: selected while a touch rests on it, activated when
// the touch ends there.
class MenuItem : public Node {
public:
    static MenuItem* create(MenuCallback callback);
    MenuItem();
    using Node::init;
    bool init(MenuCallback callback);

    virtual void selected() { mSelected = true; }
    virtual void unselected() { mSelected = false; }
    bool isSelected() const { return mSelected; }
    // Runs the callback when the item is enabled.
    virtual void activate();
    virtual void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }
    void setCallback(MenuCallback callback) { mCallback = std::move(callback); }

private:
    MenuCallback mCallback;
    bool mSelected = false;
    bool mEnabled = true;
};

// An item drawn by a label (any node: TrueType or bitmap font), sized to it.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, MenuCallback callback = nullptr);
    bool init(Node* label, MenuCallback callback);

    void setLabel(Node* label);
    Node* getLabel() const { return mLabel; }

private:
    Node* mLabel = nullptr;  // a child
};

// Holds items and hands them touches. It sits at the origin with the size
// of the window; the items are placed in its coordinates.
class Menu : public SingleTouchNode {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag) override;
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }

    void onEnter() override;
    void onExit() override;

private:
    MenuItem* itemForTouch(const Touch* touch) const;
    bool acceptsTouch(const Touch* touch) const override;
    void touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    bool mEnabled = true;
    RefPtr<MenuItem> mSelectedItem;
};

}  // namespace engine
