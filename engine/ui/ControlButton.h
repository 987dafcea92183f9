#pragma once

#include <functional>
#include <vector>

#include "engine/ui/SingleTouchNode.h"

namespace engine {

class Scale9Sprite;
struct Touch;

enum class ControlState { Normal, Highlighted, Selected, Disabled };

// Control events, one bit each; registrations and sends take masks.
enum ControlEvent : unsigned {
    kControlEventTouchDown = 1u << 0,
    kControlEventTouchDragInside = 1u << 1,
    kControlEventTouchDragOutside = 1u << 2,
    kControlEventTouchUpInside = 1u << 3,
    kControlEventTouchUpOutside = 1u << 4,
    kControlEventTouchCancel = 1u << 5,
};
constexpr unsigned kControlEventAll = (1u << 6) - 1;

using ControlAction = std::function<void(Ref* sender, ControlEvent event)>;

// A push button: a nine-slice background per state and an optional title.
// It takes touches that begin inside its box while it, and every ancestor,
// is visible and it is enabled; it swallows them. The press highlights it
// and, with zoom on touch down, scales it up until the touch ends.
class ControlButton : public SingleTouchNode {
public:
    static ControlButton* create();
    static ControlButton* create(Scale9Sprite* background);
    static ControlButton* create(Node* title, Scale9Sprite* background);
    ControlButton();
    ~ControlButton() override;
    bool init() override;
    // The button takes the background's size.
    bool initWithBackgroundSprite(Scale9Sprite* background);
    bool initWithTitleAndBackgroundSprite(Node* title, Scale9Sprite* background);

    // A state without its own background shows the normal one. Every
    // background is stretched to the button's size.
    void setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state);
    Scale9Sprite* getBackgroundSpriteForState(ControlState state) const;
    Scale9Sprite* getCurrentBackground() const;
    // Any node: a TrueType or bitmap-font label. Centred on the button.
    void setTitleLabel(Node* title);
    Node* getTitleLabel() const { return mTitle; }
    // Resizes every background.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    void setContentSize(const Size& size) override;

    // Disabled wins over highlighted, which wins over selected.
    ControlState getState() const;
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return mHighlighted; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return mSelected; }
    void setZoomOnTouchDown(bool zoom) { mZoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return mZoomOnTouchDown; }
    void setZoomScaleRatio(float ratio) { mZoomScaleRatio = ratio; }

    // Actions run in the order they were added; one added for several
    // events runs for each. The target only names the registration.
    void addTargetWithActionForControlEvents(Ref* target, ControlAction action, unsigned events);
    // A null target removes every action for those events.
    void removeTargetWithActionForControlEvents(Ref* target, unsigned events);
    // Runs the actions of each event in the mask, lowest bit first, as if
    // the touch had done it.
    void sendActionsForControlEvents(unsigned events);

    bool isTouchInside(const Touch* touch) const;
    // Ends a press in progress with touch-cancel; its touch-up never comes.
    void cancelTrackingTouch();

    void onEnter() override;
    void onExit() override;

    // Action tag of the zoom on touch down.
    static constexpr int kZoomActionTag = 0x2001;

private:
    struct Registration {
        Ref* target;
        ControlAction action;
        ControlEvent event;
    };

    bool acceptsTouch(const Touch* touch) const override;
    void touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void endPress();
    void dropPress();
    void updateBackgrounds();
    void layoutChildren();

    Scale9Sprite* mBackgrounds[4] = {};  // retained, by ControlState
    Node* mTitle = nullptr;              // a child
    std::vector<Registration> mRegistrations;
    bool mEnabled = true;
    bool mHighlighted = false;
    bool mSelected = false;
    bool mZoomOnTouchDown = true;
    float mZoomScaleRatio = 1.1f;
    bool mZoomed = false;
    float mRestScaleX = 1;
    float mRestScaleY = 1;
};

}  // namespace engine
