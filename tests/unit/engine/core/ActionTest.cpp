#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../EngineTest.h"
#include "engine/core/ActionManager.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

class ActionTest : public testing::RunningSceneTest {
protected:
    // Frames, counted from 1, until the node has no running action.
    int framesUntilIdle(int limit = 1000) {
        for (int f = 1; f <= limit; ++f) {
            runFrames(1);
            if (node->getNumberOfRunningActions() == 0) return f;
        }
        return -1;
    }
};

TEST_F(ActionTest, DurationsEndOnExactFrames) {
    struct Case {
        const char* name;
        FiniteTimeAction* (*make)();
        int frames;
    };
    const Case cases[] = {
        {"move 0.5 s", [] { return static_cast<FiniteTimeAction*>(MoveTo::create(0.5f, Vec2(100, 0))); }, 30},
        {"delay 0.8 s", [] { return static_cast<FiniteTimeAction*>(DelayTime::create(0.8f)); }, 48},
        {"sequence 0.5 + 0.25 s",
         [] {
             return static_cast<FiniteTimeAction*>(
                 Sequence::create(MoveBy::create(0.5f, Vec2(1, 0)), DelayTime::create(0.25f)));
         },
         45},
        {"repeat 3 x 10 frames",
         [] { return static_cast<FiniteTimeAction*>(Repeat::create(DelayTime::create(10 / 60.0f), 3)); }, 30},
        {"call-back alone", [] { return static_cast<FiniteTimeAction*>(CallFunc::create([] {})); }, 1},
        {"eased scale 1 s",
         [] { return static_cast<FiniteTimeAction*>(EaseBackOut::create(ScaleTo::create(1.0f, 2.0f))); }, 60},
    };
    for (const Case& c : cases) {
        node->runAction(c.make());
        EXPECT_EQ(framesUntilIdle(), c.frames) << c.name;
    }
}

TEST_F(ActionTest, MoveAndScaleReachTheirEndValues) {
    node->setPosition(10, 10);
    node->runAction(MoveTo::create(0.5f, Vec2(70, 40)));
    runFrames(15);
    EXPECT_NEAR(node->getPositionX(), 40, 0.01);
    EXPECT_NEAR(node->getPositionY(), 25, 0.01);
    runFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(70, 40));

    node->runAction(ScaleTo::create(0.25f, 2.0f, 0.5f));
    framesUntilIdle();
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
}

TEST_F(ActionTest, CallBackAfterADelayRunsInTheFrameTheDelayEnds) {
    std::vector<int> frames;
    int frame = 0;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { frames.push_back(frame); }),
                                     DelayTime::create(0.5f), CallFunc::create([&] { frames.push_back(frame); })));
    for (frame = 1; frame <= 70; ++frame) runFrames(1);
    EXPECT_EQ(frames, (std::vector<int>{30, 60}));
}

TEST_F(ActionTest, RepeatForeverKeepsRunningUntilStopped) {
    int calls = 0;
    Action* action =
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })));
    action->setTag(7);
    node->runAction(action);
    runFrames(60);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node->getActionByTag(7), action);
    node->stopActionByTag(7);
    runFrames(60);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, BackEasingOvershootsButEndsExactly) {
    node->setPosition(0, 0);
    node->runAction(EaseBackIn::create(MoveTo::create(1.0f, Vec2(100, 0))));
    runFrames(6);
    EXPECT_LT(node->getPositionX(), 0);  // pulls back first
    runFrames(54);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);

    node->runAction(EaseBackOut::create(MoveTo::create(1.0f, Vec2(0, 0))));
    runFrames(48);
    EXPECT_LT(node->getPositionX(), 0);  // overshoots past the end
    runFrames(12);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
}

TEST_F(ActionTest, ActionThatRemovesItsNodeIsSafe) {
    long before = Ref::liveObjectCount();
    Node* doomed = Node::create();
    scene->addChild(doomed);
    int after = 0;
    doomed->runAction(Sequence::create(CallFunc::create([doomed] { doomed->removeFromParent(); }),
                                       CallFunc::create([&] { ++after; })));
    runFrames(3);
    EXPECT_EQ(after, 0);  // removal with clean-up stops the rest
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(ActionTest, PausedNodeKeepsItsActionTime) {
    node->runAction(DelayTime::create(0.5f));
    runFrames(20);
    node->pause();
    runFrames(50);
    node->resume();
    EXPECT_EQ(framesUntilIdle(), 10);
}

TEST_F(ActionTest, RemovingWithoutCleanupKeepsActions) {
    RefPtr<Node> keep(node);
    node->runAction(DelayTime::create(1.0f));
    node->removeFromParentAndCleanup(false);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node);
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Outside a frame, stopping several actions at once must stop every one of
// them and let each go, whether they sit side by side or between other
// nodes' actions, and whether the stop comes from the node or the manager.
TEST_F(ActionTest, StoppingManyActionsOutsideAFrameStopsAndReleasesEachOne) {
    long before = Ref::liveObjectCount();
    Node* other = Node::create();
    scene->addChild(other);
    for (int i = 0; i < 3; ++i) node->runAction(DelayTime::create(1.0f));
    other->runAction(DelayTime::create(1.0f));
    node->runAction(DelayTime::create(1.0f));
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    runFrames(1);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);

    for (int i = 0; i < 4; ++i) node->runAction(DelayTime::create(1.0f));
    Director::getInstance()->getActionManager()->removeAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    other->removeFromParent();
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

// Letting a stopped action go can destroy a node whose own actions stop in
// turn, in the middle of the outer stop.
TEST_F(ActionTest, StoppedActionWhoseReleaseDestroysANodeWithActions) {
    long before = Ref::liveObjectCount();
    Node* held = Node::create();
    held->runAction(DelayTime::create(1.0f));
    held->runAction(DelayTime::create(1.0f));
    RefPtr<Node> keep(held);
    node->runAction(DelayTime::create(1.0f));
    node->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([keep] {})));
    node->runAction(DelayTime::create(1.0f));
    keep.reset();
    AutoreleasePool::shared().drain();  // the sequence's call-back now holds the last reference
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Ref::liveObjectCount(), before);
    node->runAction(DelayTime::create(2 / 60.0f));
    EXPECT_EQ(framesUntilIdle(), 2);
}

TEST_F(ActionTest, RunningCountCoversEveryTargetUntilTheActionsEnd) {
    ActionManager& manager = *Director::getInstance()->getActionManager();
    const size_t before = manager.runningActionCount();
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(DelayTime::create(2.0f / 60));
    other->runAction(DelayTime::create(10));
    other->runAction(DelayTime::create(10));
    EXPECT_EQ(manager.runningActionCount(), before + 3);
    runFrames(3);
    EXPECT_EQ(manager.runningActionCount(), before + 2);
    other->stopAllActions();
    EXPECT_EQ(manager.runningActionCount(), before);
}

// A node's own actions, stopped and started in any order, from the first,
// the middle and the last place: each one left is found by its tag, counted,
// paused with the node and stepped.
TEST_F(ActionTest, ANodesActionsStayFoundThroughStopsAndStarts) {
    std::vector<Action*> started;
    const auto start = [&](int tag) {
        Action* action = node->runAction(MoveBy::create(1, Vec2(60, 0)));
        action->setTag(tag);
        started.push_back(action);
    };
    for (int tag = 1; tag <= 4; ++tag) start(tag);
    node->stopActionByTag(4);  // the last
    start(5);
    node->stopAction(started[0]);  // the first
    node->stopActionByTag(3);      // between others
    start(6);
    const std::vector<int> left = {2, 5, 6};
    EXPECT_EQ(node->getNumberOfRunningActions(), left.size());
    for (int tag = 1; tag <= 6; ++tag) {
        const bool running = std::find(left.begin(), left.end(), tag) != left.end();
        EXPECT_EQ(node->getActionByTag(tag) != nullptr, running) << "tag " << tag;
    }
    node->pause();
    runFrames(10);
    EXPECT_EQ(node->getPositionX(), 0);
    node->resume();
    runFrames(1);
    // Each move places the node from where it started: one frame of 60 a second.
    EXPECT_FLOAT_EQ(node->getPositionX(), 1.0f);
    node->stopAllActionsByTag(5);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Stopping an action by itself stops that one and no other, wherever it is
// stopped from, and an action no longer running (stopped, ended, or ended
// and let go) is left alone, until it runs again.
TEST_F(ActionTest, StoppingOneActionStopsOnlyThatOneWhileItRuns) {
    ActionManager& manager = *Director::getInstance()->getActionManager();
    const size_t before = manager.runningActionCount();
    Node* other = Node::create();
    scene->addChild(other);
    RefPtr<Action> brief(DelayTime::create(1 / 60.0f));
    RefPtr<Action> middle(DelayTime::create(10));
    RefPtr<Action> last(DelayTime::create(10));
    Action* elsewhere = other->runAction(DelayTime::create(10));
    node->runAction(brief.get());
    node->runAction(middle.get());
    node->runAction(last.get());

    node->stopAction(middle.get());
    node->stopAction(middle.get());  // a second time: nothing left to stop
    EXPECT_EQ(middle->getTarget(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    runFrames(2);  // the brief one ends and is let go
    node->stopAction(brief.get());
    EXPECT_EQ(node->getActionByTag(-1), last.get());
    EXPECT_EQ(manager.runningActionCount(), before + 2);

    // From inside a frame, and on an action started again.
    node->runAction(CallFunc::create([&] { node->stopAction(last.get()); }));
    node->runAction(middle.get());
    runFrames(1);
    EXPECT_EQ(last->getTarget(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAction(middle.get());
    other->stopAction(elsewhere);
    EXPECT_EQ(manager.runningActionCount(), before);
}

}  // namespace
}  // namespace engine
