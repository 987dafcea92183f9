#include <gtest/gtest.h>

#include <vector>

#include "../EngineTest.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

class SchedulerTest : public testing::RunningSceneTest {
protected:
    // Frame numbers, counted from 1 after the call, at which `fired` grew.
    std::vector<int> framesFired(int frames, const int& fired) {
        std::vector<int> at;
        int seen = fired;
        for (int f = 1; f <= frames; ++f) {
            runFrames(1);
            for (; seen < fired; ++seen) at.push_back(f);
        }
        return at;
    }
};

TEST_F(SchedulerTest, RunOnceCallbackScheduledTwiceRunsOnce) {
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, "focus");
    node->scheduleOnce([&](float) { ++fired; }, "focus");
    EXPECT_TRUE(node->isScheduled("focus"));
    EXPECT_EQ(framesFired(5, fired), std::vector<int>{1});
    EXPECT_FALSE(node->isScheduled("focus"));
    // Once it ran, the same key may be scheduled again.
    node->scheduleOnce([&](float) { ++fired; }, "focus");
    EXPECT_EQ(framesFired(2, fired), std::vector<int>{1});
}

TEST_F(SchedulerTest, TimersFireOnExactFrames) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {0, 0, 0.5f, {30}},           // run once after half a second
        {0.25f, 2, 0, {15, 30, 45}},  // three times, every 15 frames
        {0.5f, 1, 1.0f, {60, 90}},    // delay first, then the interval
        {0, 3, 0, {1, 2, 3, 4}},      // interval 0: every frame
        {1.0f / 60, kRepeatForever, 0, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        int fired = 0;
        node->schedule([&](float) { ++fired; }, "timer", c.interval, c.repeat, c.delay);
        EXPECT_EQ(framesFired(static_cast<int>(c.frames.back()), fired), c.frames)
            << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        node->unschedule("timer");
    }
}

TEST_F(SchedulerTest, UnscheduleBeforeItRunsCancels) {
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, "focus", 0.1f);
    runFrames(3);
    node->unschedule("focus");
    runFrames(10);
    EXPECT_EQ(fired, 0);
}

TEST_F(SchedulerTest, PausedTargetKeepsItsTime) {
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, "t", 0.5f);
    runFrames(20);
    node->pause();
    runFrames(100);
    EXPECT_EQ(fired, 0);
    node->resume();
    EXPECT_EQ(framesFired(10, fired), std::vector<int>{10});
}

TEST_F(SchedulerTest, CallbackScheduledDuringAnUpdateStartsAtTheNext) {
    std::vector<int> order;
    node->scheduleOnce(
        [&](float) {
            order.push_back(1);
            node->scheduleOnce([&](float) { order.push_back(2); }, "second");
        },
        "first");
    runFrames(1);
    EXPECT_EQ(order, std::vector<int>{1});
    runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // The same from a run-once function, which runs before the timers of
    // its update.
    order.clear();
    Director::getInstance()->getScheduler()->performOnNextUpdate([&] {
        order.push_back(3);
        node->scheduleOnce([&](float) { order.push_back(4); }, "third");
    });
    runFrames(1);
    EXPECT_EQ(order, std::vector<int>{3});
    runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{3, 4}));
}

TEST_F(SchedulerTest, CallbackMayRemoveItsOwnNode) {
    int fired = 0;
    node->scheduleOnce([&](float) { node->removeFromParent(); }, "remove");
    node->schedule([&](float) { ++fired; }, "other");
    runFrames(3);
    EXPECT_EQ(fired, 0);  // the clean-up stops the node's other callbacks at once
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, NodeOffTheSceneDoesNotTick) {
    Node* detached = Node::create();
    RefPtr<Node> keep(detached);
    int fired = 0;
    detached->schedule([&](float) { ++fired; }, "tick");
    runFrames(3);
    EXPECT_EQ(fired, 0);
    scene->addChild(detached);
    runFrames(2);
    EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, UpdatesRunEveryFrameWithTheFixedStep) {
    class Ticker : public Node {
    public:
        void update(float dt) override { steps.push_back(dt); }
        std::vector<float> steps;
    };
    Ticker* ticker = createAutoreleased<Ticker>();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    ticker->scheduleUpdate();
    runFrames(3);
    EXPECT_EQ(ticker->steps, std::vector<float>(3, static_cast<float>(1.0 / 60)));
}

TEST_F(SchedulerTest, CountsWhatIsPendingAndForWhom) {
    Scheduler& scheduler = *Director::getInstance()->getScheduler();
    const size_t timers = scheduler.timerCount();
    const size_t updates = scheduler.updateCount();
    EXPECT_FALSE(scheduler.hasAnyFor(node));
    node->scheduleOnce([](float) {}, "once");
    node->schedule([](float) {}, "every", 0.5f);
    node->scheduleUpdate();
    EXPECT_EQ(scheduler.timerCount(), timers + 2);
    EXPECT_EQ(scheduler.updateCount(), updates + 1);
    EXPECT_TRUE(scheduler.hasAnyFor(node));
    // A run-once timer is gone once it ran; the others stay until unscheduled.
    runFrames(1);
    EXPECT_EQ(scheduler.timerCount(), timers + 1);
    node->unscheduleAllCallbacks();
    node->unscheduleUpdate();
    EXPECT_EQ(scheduler.timerCount(), timers);
    EXPECT_EQ(scheduler.updateCount(), updates);
    EXPECT_FALSE(scheduler.hasAnyFor(node));
}

}  // namespace
}  // namespace engine
