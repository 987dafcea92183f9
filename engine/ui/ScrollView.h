#pragma once

#include "engine/ui/SingleTouchNode.h"

namespace engine {

struct Touch;

enum class ScrollDirection { Horizontal, Vertical, Both };

// A window of view size onto a larger content node (the container). The
// container hangs from its lower-left corner at the content offset; what
// falls outside the view is clipped. A touch that begins inside the view
// drags the content along the scroll direction.
class ScrollView : public SingleTouchNode {
public:
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;
    bool init() override;
    // Without a container an empty node is made.
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return mContentSize; }
    void setContainer(Node* container);
    Node* getContainer() const { return mContainer; }
    void setDirection(ScrollDirection direction) { mDirection = direction; }
    ScrollDirection getDirection() const { return mDirection; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    bool isDragging() const { return isTracking(); }

    // Offsets run from the minimum (the content's far end in view) to zero.
    // Content narrower than the view sits at its left, content lower than
    // the view at its top. Offsets beyond the limits are brought inside.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void onEnter() override;
    void onExit() override;
    void visit(DrawContext& context, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;

    // Action tag of an animated offset change.
    static constexpr int kScrollActionTag = 0x2002;

private:
    Vec2 clamped(const Vec2& offset) const;
    bool acceptsTouch(const Touch* touch) const override;
    void touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;

    Node* mContainer = nullptr;  // a child
    ScrollDirection mDirection = ScrollDirection::Both;
    bool mTouchEnabled = true;
};

}  // namespace engine
