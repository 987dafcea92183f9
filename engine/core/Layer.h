#pragma once

#include "engine/core/Node.h"

namespace engine {

struct Touch;

// A full-window node that can take touches and keys. Each switch takes
// effect at once while the layer is running, otherwise when it enters.
class Layer : public Node {
public:
    static Layer* create();
    ~Layer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return mKeypadEnabled; }
    void setTouchPriority(int priority) { mTouchPriority = priority; }
    int getTouchPriority() const { return mTouchPriority; }

    // Touches; a layer claims a touch by returning true from the first.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    // Keys.
    virtual void keyBackClicked();
    virtual void keyMenuClicked();
    virtual void keyClicked(int code, int state);

private:
    void registerTouch();
    void registerKeypad();

    bool mTouchEnabled = false;
    bool mKeypadEnabled = false;
    int mTouchPriority = 0;
};

}  // namespace engine
