#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Types.h"

namespace engine {

class Action;
class ActionManager;
struct DrawContext;
struct RunningAction;

constexpr int kInvalidTag = -1;

// A scene-graph node. Children are kept ordered by depth (z order), then by
// the order in which they arrived, and are retained by their parent.
class Node : public Ref {
public:
    static Node* create();
    // Nodes alive now, of every kind; soak runs watch it for piling up.
    static long liveCount();
    Node();
    ~Node() override;
    virtual bool init();

    // Children.
    virtual void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return getChildren().size(); }
    Node* getParent() const { return mParent; }
    // cleanup stops the child's actions and callbacks, recursively.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);

    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    int getLocalZOrder() const { return mZOrder; }
    void setLocalZOrder(int zOrder);
    const std::string& getName() const;
    void setName(const std::string& name);

    // Geometry, in the parent's coordinates.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return mPosition; }
    float getPositionX() const { return mPosition.x; }
    float getPositionY() const { return mPosition.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return mAnchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return mContentSize; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return getScaleX(); }
    float getScaleX() const { return mExtras ? mExtras->scaleX : 1.0f; }
    float getScaleY() const { return mExtras ? mExtras->scaleY : 1.0f; }
    virtual void setVisible(bool visible) { mVisible = visible; }
    bool isVisible() const { return mVisible; }
    virtual void setOpacity(uint8_t opacity) { mOpacity = opacity; }
    uint8_t getOpacity() const { return mOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return mExtras ? mExtras->color : kWhite; }

    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return mExtras ? mExtras->userObject : nullptr; }

    // Lifecycle: onEnter when the node joins a running scene, onExit when it
    // leaves it; both reach every child.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return mRunning; }
    // Stops every action and callback of this node and its children.
    virtual void cleanup();

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Callbacks, keyed by name. update(dt) runs every frame after
    // scheduleUpdate().
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(SchedulerCallback callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(SchedulerCallback callback, const std::string& key, float delay = 0);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses or resumes this node's callbacks and actions, keeping their time.
    void pause();
    void resume();

    // Coordinates.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;

    // Drawing: visit draws this node and its visible children in depth
    // order; children with negative depth go behind the node itself.
    virtual void visit(DrawContext& context, const AffineTransform& parentToWorld, uint8_t parentOpacity);
    virtual void draw(DrawContext& context, const AffineTransform& nodeToWorld, uint8_t opacity);

protected:
    // Positions a child among its siblings by depth, then arrival.
    void insertChild(Node* child, int zOrder);

    // The tag first: it fills the space the reference count leaves.
    int mTag = kInvalidTag;
    Node* mParent = nullptr;
    int mZOrder = 0;
    Vec2 mPosition;
    Vec2 mAnchorPoint;
    Size mContentSize;
    bool mVisible = true;
    uint8_t mOpacity = 255;
    bool mRunning = false;

private:
    static constexpr Color3B kWhite{};

    // What most nodes never have or never change (a board's cell has none
    // of it), made on first need so that a board of many sprites stays
    // small.
    struct Extras {
        std::vector<Node*> children;
        std::string name;
        Ref* userObject = nullptr;  // retained
        float scaleX = 1;
        float scaleY = 1;
        Color3B color;
    };
    Extras& extras();
    std::vector<Node*>& children() { return extras().children; }

    std::unique_ptr<Extras> mExtras;
    // The first of this node's running actions; the action manager keeps
    // the list.
    friend class ActionManager;
    RunningAction* mRunningActions = nullptr;
};

}  // namespace engine
