#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EngineTest.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using NodeTest = testing::EngineTest;

std::vector<int> tags(const Node* parent) {
    std::vector<int> result;
    for (const Node* child : parent->getChildren()) result.push_back(child->getTag());
    return result;
}

TEST_F(NodeTest, ChildrenAreOrderedByDepthThenArrival) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 1, 10);
    parent->addChild(Node::create(), 0, 20);
    parent->addChild(Node::create(), 1, 30);
    parent->addChild(Node::create(), -1, 40);
    parent->addChild(Node::create(), 0, 50);
    EXPECT_EQ(tags(parent), (std::vector<int>{40, 20, 50, 10, 30}));

    parent->reorderChild(parent->getChildByTag(20), 1);
    EXPECT_EQ(tags(parent), (std::vector<int>{40, 50, 10, 30, 20}));
    parent->getChildByTag(30)->setLocalZOrder(-5);
    EXPECT_EQ(tags(parent), (std::vector<int>{30, 40, 50, 10, 20}));

    parent->removeChildByTag(10);
    EXPECT_EQ(tags(parent), (std::vector<int>{30, 40, 50, 20}));
    EXPECT_EQ(parent->getChildByTag(10), nullptr);
}

TEST_F(NodeTest, AChildHasOneParent) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeTree) {
    Scene* scene = runNewScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_TRUE(late->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(late->isRunning());
}

TEST_F(NodeTest, UserObjectIsRetainedWhileSet) {
    Node* node = Node::create();
    Node* object = Node::create();
    node->setUserObject(object);
    EXPECT_EQ(object->getReferenceCount(), 2u);
    node->setUserObject(nullptr);
    EXPECT_EQ(object->getReferenceCount(), 1u);
}

// Name, children, user object, scale and colour are kept aside once one of
// them is first set; whichever comes first, the others keep their values.
TEST_F(NodeTest, SettingOneRarelyUsedValueLeavesTheOthersAsTheyWere) {
    struct Case {
        const char* first;
        void (*set)(Node*);
    };
    const Case cases[] = {
        {"none", [](Node*) {}},
        {"name", [](Node* node) { node->setName("n"); }},
        {"child", [](Node* node) { node->addChild(Node::create()); }},
        {"user object", [](Node* node) { node->setUserObject(Node::create()); }},
        {"scale x", [](Node* node) { node->setScaleX(3); }},
        {"scale y", [](Node* node) { node->setScaleY(3); }},
        {"colour", [](Node* node) { node->setColor(Color3B(1, 2, 3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Node* node = Node::create();
        c.set(node);
        const std::string first = c.first;
        EXPECT_EQ(node->getName(), first == "name" ? "n" : "");
        EXPECT_EQ(node->getChildrenCount(), first == "child" ? 1u : 0u);
        EXPECT_EQ(node->getUserObject() != nullptr, first == "user object");
        EXPECT_EQ(node->getScaleX(), first == "scale x" ? 3 : 1);
        EXPECT_EQ(node->getScaleY(), first == "scale y" ? 3 : 1);
        EXPECT_EQ(node->getColor(), first == "colour" ? Color3B(1, 2, 3) : Color3B());
        // Set back to the defaults, they read as the defaults.
        node->setScale(1);
        node->setColor(Color3B());
        EXPECT_EQ(node->getScaleX(), 1);
        EXPECT_EQ(node->getScaleY(), 1);
        EXPECT_EQ(node->getColor(), Color3B());
    }
}

TEST_F(NodeTest, CoordinatesFollowAnchorScaleAndParents) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);

    EXPECT_EQ(child->getBoundingBox(), Rect(-10, 0, 40, 20));
    // The child's centre (its anchor) sits at its position in the parent.
    Vec2 world = child->convertToWorldSpace(Vec2(20, 10));
    EXPECT_FLOAT_EQ(world.x, 120);
    EXPECT_FLOAT_EQ(world.y, 70);
    Vec2 local = child->convertToNodeSpace(Vec2(120, 70));
    EXPECT_FLOAT_EQ(local.x, 20);
    EXPECT_FLOAT_EQ(local.y, 10);

    child->setScaleX(-1);  // mirrored about the anchor
    EXPECT_EQ(child->getBoundingBox(), Rect(-10, 0, 40, 20));
    world = child->convertToWorldSpace(Vec2(0, 10));
    EXPECT_FLOAT_EQ(world.x, 160);
}

TEST_F(NodeTest, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    class Counter : public Node {
    public:
        void draw(DrawContext&, const AffineTransform&, uint8_t) override { ++draws; }
        int draws = 0;
    };
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Counter* parent = createAutoreleased<Counter>();
    Counter* child = createAutoreleased<Counter>();
    parent->addChild(child);
    scene->addChild(parent);
    runFrames(1);
    parent->setVisible(false);
    runFrames(1);
    EXPECT_EQ(parent->draws, 1);
    EXPECT_EQ(child->draws, 1);
}

TEST_F(NodeTest, LiveCountFollowsConstructionAndDestruction) {
    const long before = Node::liveCount();
    Node* parent = new Node();
    parent->addChild(Node::create());
    parent->addChild(Node::create());
    EXPECT_EQ(Node::liveCount(), before + 3);
    // The children go with the parent once the pool lets its own go.
    parent->release();
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Node::liveCount(), before);
}

}  // namespace
}  // namespace engine
