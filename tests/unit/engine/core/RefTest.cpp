#include <gtest/gtest.h>

#include "../EngineTest.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

class Probe : public Ref {
public:
    explicit Probe(bool* destroyed) : mDestroyed(destroyed) {}
    ~Probe() override { *mDestroyed = true; }

private:
    bool* mDestroyed;
};

using RefTest = testing::EngineTest;

TEST_F(RefTest, ReleaseToZeroDestroys) {
    bool destroyed = false;
    Probe* probe = new Probe(&destroyed);
    probe->retain();
    EXPECT_EQ(probe->getReferenceCount(), 2u);
    probe->release();
    EXPECT_FALSE(destroyed);
    probe->release();
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheFrameEnds) {
    bool destroyed = false;
    Probe* probe = new Probe(&destroyed);
    probe->autorelease();
    EXPECT_TRUE(AutoreleasePool::shared().contains(probe));
    EXPECT_FALSE(destroyed);
    runFrames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, RetainedAutoreleasedObjectSurvivesTheDrain) {
    bool destroyed = false;
    Probe* probe = new Probe(&destroyed);
    probe->autorelease();
    {
        RefPtr<Probe> owner(probe);
        runFrames(1);
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(owner->getReferenceCount(), 1u);
        RefPtr<Probe> copy = owner;
        EXPECT_EQ(probe->getReferenceCount(), 2u);
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, RefPtrAdoptTakesTheCreationReference) {
    bool destroyed = false;
    {
        auto owner = RefPtr<Probe>::adopt(new Probe(&destroyed));
        EXPECT_EQ(owner->getReferenceCount(), 1u);
        RefPtr<Probe> moved = std::move(owner);
        EXPECT_FALSE(owner);
        EXPECT_EQ(moved->getReferenceCount(), 1u);
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, TreeOfNodesIsFreedWithItsRoot) {
    long before = Ref::liveObjectCount();
    {
        RefPtr<Node> root(Node::create());
        for (int i = 0; i < 5; ++i) {
            Node* child = Node::create();
            child->addChild(Node::create());
            root->addChild(child);
        }
        root->getChildren()[0]->setUserObject(Node::create());
        runFrames(1);
        EXPECT_EQ(Ref::liveObjectCount(), before + 12);
    }
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

}  // namespace
}  // namespace engine
