#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../EngineTest.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// A layer that takes every touch (without swallowing, as layers do) and
// writes what it gets.
class JournalLayer : public Layer {
public:
    static JournalLayer* create(Journal* journal) {
        JournalLayer* layer = createAutoreleased<JournalLayer>();
        layer->mJournal = journal;
        layer->setTouchEnabled(true);
        return layer;
    }
    bool onTouchBegan(Touch* touch) override {
        mJournal->push_back("layer began " + std::to_string(touch->id));
        return true;
    }
    void onTouchEnded(Touch*) override { mJournal->push_back("layer ended"); }

private:
    Journal* mJournal = nullptr;
};

class TouchDispatcherTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runNewScene();
    }

    // Registers a listener for owner that writes every phase it gets; it
    // claims touches unless told otherwise, and runs `onBegan` once.
    void listen(Node* owner, const std::string& name, bool swallow = false, int priority = 0) {
        TouchListener listener;
        listener.owner = owner;
        listener.priority = priority;
        listener.swallowTouches = swallow;
        listener.began = [this, name](Touch* touch) {
            journal.push_back(name + " began " + std::to_string(touch->id));
            if (onBegan) {
                auto once = std::move(onBegan);
                onBegan = nullptr;
                once();
            }
            return true;
        };
        listener.moved = [this, name](Touch*) { journal.push_back(name + " moved"); };
        listener.ended = [this, name](Touch*) { journal.push_back(name + " ended"); };
        listener.cancelled = [this, name](Touch*) { journal.push_back(name + " cancelled"); };
        TouchDispatcher::shared().addListener(std::move(listener));
    }
    Node* child(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    TouchDispatcher& dispatcher = TouchDispatcher::shared();
    Scene* scene = nullptr;
    Journal journal;
    std::function<void()> onBegan;
};

TEST_F(TouchDispatcherTest, NewTouchGoesFirstToWhatIsDrawnOnTopWhateverTheRegistrationOrder) {
    Node* layer = child(scene, 0);
    Node* front = child(layer, 1);
    Node* back = child(layer, -1);
    Node* middle = child(layer, 0);
    Node* above = child(scene, 5);  // a later sibling of the layer
    Node* loose = Node::create();   // in no running scene
    listen(front, "front");
    listen(loose, "loose");
    listen(middle, "middle");
    listen(layer, "layer");
    listen(back, "back");
    listen(above, "above");

    dispatcher.touchBegan(0, Vec2(10, 10));
    EXPECT_EQ(journal, (Journal{"above began 0", "front began 0", "middle began 0", "layer began 0", "back began 0",
                                "loose began 0"}));

    // A lower priority still comes first.
    journal.clear();
    listen(back, "back", false, -1);
    dispatcher.touchBegan(1, Vec2(10, 10));
    EXPECT_EQ(journal.front(), "back began 1");
}

TEST_F(TouchDispatcherTest, LayerTurnedOffAndOnStillComesAfterTheButtonsOnIt) {
    JournalLayer* layer = JournalLayer::create(&journal);
    scene->addChild(layer);
    listen(child(layer, 0), "button", true);
    layer->setTouchEnabled(false);
    layer->setTouchEnabled(true);  // registered again, now after the button

    dispatcher.touchBegan(0, Vec2(5, 5));
    dispatcher.touchEnded(0, Vec2(5, 5));
    EXPECT_EQ(journal, (Journal{"button began 0", "button ended"}));
}

TEST_F(TouchDispatcherTest, CancelledTouchEndsForItsClaimersAndItsLaterEndIsDropped) {
    Node* a = child(scene, 0);
    Node* b = child(scene, 0);
    listen(a, "a");
    listen(b, "b");
    GLView* view = Director::getInstance()->getOpenGLView();
    const int ids[] = {0};
    const float xs[] = {100}, ys[] = {100}, zero[] = {0};

    view->handleTouchesBegin(1, ids, xs, ys);
    view->handleTouchesMove(1, ids, xs, ys);
    view->handleTouchesCancel(1, ids, zero, zero);
    view->handleTouchesMove(1, ids, xs, ys);
    view->handleTouchesEnd(1, ids, xs, ys);
    EXPECT_EQ(journal, (Journal{"b began 0", "a began 0", "b moved", "a moved", "b cancelled", "a cancelled"}));

    // A touch whose end was lost is closed before the same id starts again.
    journal.clear();
    dispatcher.touchBegan(3, Vec2());
    dispatcher.touchBegan(3, Vec2());
    EXPECT_EQ(journal, (Journal{"b began 3", "a began 3", "b cancelled", "a cancelled", "b began 3", "a began 3"}));
}

TEST_F(TouchDispatcherTest, RemoveAllListenersForgetsTouchesInProgress) {
    listen(child(scene, 0), "old");
    dispatcher.touchBegan(0, Vec2());
    dispatcher.removeAllListeners();
    EXPECT_EQ(dispatcher.listenerCount(), 0u);

    listen(child(scene, 0), "new");
    dispatcher.touchEnded(0, Vec2());
    dispatcher.touchBegan(1, Vec2());
    dispatcher.touchEnded(1, Vec2());
    EXPECT_EQ(journal, (Journal{"old began 0", "new began 1", "new ended"}));
}

TEST_F(TouchDispatcherTest, ChangesMadeByAHandlerApplyFromTheNextTouchEvent) {
    Node* first = child(scene, 1);
    Node* second = child(scene, 0);
    Node* late = child(scene, 2);
    listen(first, "first");
    listen(second, "second");
    // Added while a touch is offered: not offered that touch.
    onBegan = [&] { listen(late, "late"); };
    dispatcher.touchBegan(0, Vec2());
    dispatcher.touchEnded(0, Vec2());
    EXPECT_EQ(journal, (Journal{"first began 0", "second began 0", "first ended", "second ended"}));

    // Removed while a touch is offered: gets nothing more, at once.
    journal.clear();
    onBegan = [&] { dispatcher.removeListener(first); };
    dispatcher.touchBegan(1, Vec2());
    dispatcher.touchEnded(1, Vec2());
    EXPECT_EQ(journal, (Journal{"late began 1", "second began 1", "late ended", "second ended"}));
    EXPECT_FALSE(dispatcher.hasListener(first));
}

}  // namespace
}  // namespace engine
