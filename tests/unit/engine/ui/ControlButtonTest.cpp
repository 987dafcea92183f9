#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

const char* eventName(ControlEvent event) {
    switch (event) {
        case kControlEventTouchDown: return "down";
        case kControlEventTouchDragInside: return "drag-in";
        case kControlEventTouchDragOutside: return "drag-out";
        case kControlEventTouchUpInside: return "up-in";
        case kControlEventTouchUpOutside: return "up-out";
        case kControlEventTouchCancel: return "cancel";
    }
    return "?";
}

// A layer that takes every touch that reaches it.
class CatchAllLayer : public Layer {
public:
    static CatchAllLayer* create() {
        CatchAllLayer* layer = createAutoreleased<CatchAllLayer>();
        layer->setTouchEnabled(true);
        return layer;
    }
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// A 60 x 30 button centred on (200, 100), on a layer that takes the touches
// the button leaves.
class ControlButtonTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        under = CatchAllLayer::create();
        scene->addChild(under, -1);
        button = ControlButton::create(Scale9Sprite::create(testing::uiFixture("button.png")));
        ASSERT_NE(button, nullptr);
        button->setPosition(200, 100);
        button->addTargetWithActionForControlEvents(
            nullptr,
            [this](Ref* sender, ControlEvent event) {
                EXPECT_EQ(sender, button);
                journal.push_back(eventName(event));
            },
            kControlEventAll);
        layer->addChild(button);
    }

    const Vec2 inside{200, 100};
    const Vec2 outside{300, 100};
    CatchAllLayer* under = nullptr;
    ControlButton* button = nullptr;
    Journal journal;
};

TEST_F(ControlButtonTest, TapInViewPixelsHitsThroughAShowAllViewportWithBars) {
    view()->setFrameSize(1280, 800);
    view()->setDesignResolutionSize(1280, 720, ResolutionPolicy::ShowAll);
    // 40-pixel bars above and below: design y 100 is pixel row 800 - 40 - 100.
    const int ids[] = {0};
    const float xs[] = {200}, onButton[] = {660}, barsIgnored[] = {700};

    view()->handleTouchesBegin(1, ids, xs, barsIgnored);
    view()->handleTouchesEnd(1, ids, xs, barsIgnored);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(under->began, 1);

    view()->handleTouchesBegin(1, ids, xs, onButton);
    view()->handleTouchesEnd(1, ids, xs, onButton);
    EXPECT_EQ(journal, (Journal{"down", "up-in"}));
    EXPECT_EQ(under->began, 1);  // the button swallowed it
}

TEST_F(ControlButtonTest, DraggingOutAndInFollowsTheFingerAndAnEndOutsideIsNoTap) {
    down(inside);
    move(outside);
    EXPECT_FALSE(button->isHighlighted());
    move(inside);
    EXPECT_TRUE(button->isHighlighted());
    move(outside);
    up(outside);
    EXPECT_EQ(journal, (Journal{"down", "drag-out", "drag-in", "drag-out", "up-out"}));
    EXPECT_FALSE(button->isTracking());
}

TEST_F(ControlButtonTest, CancelledPressNeverRunsItsTouchUp) {
    struct Case {
        const char* how;
        std::function<void(ControlButton*)> cancel;
    };
    const Case cases[] = {
        {"view cancels touch 0 at (0, 0)",
         [](ControlButton*) {
             const int ids[] = {0};
             const float zero[] = {0};
             view()->handleTouchesCancel(1, ids, zero, zero);
         }},
        {"press cancelled on the button", [](ControlButton* b) { b->cancelTrackingTouch(); }},
        {"button disabled mid-press", [](ControlButton* b) { b->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        button->setEnabled(true);
        journal.clear();
        down(inside);
        ASSERT_TRUE(button->isTracking());
        c.cancel(button);
        EXPECT_FALSE(button->isTracking());
        EXPECT_FALSE(button->isHighlighted());
        move(inside);
        up(inside);
        EXPECT_EQ(journal, (Journal{"down", "cancel"}));
    }
}

TEST_F(ControlButtonTest, OnlyVisibleEnabledButtonsUnderVisibleParentsTakeTouches) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
        {"hidden", [&] { button->setVisible(false); }, [&] { button->setVisible(true); }},
        {"parent hidden", [&] { layer->setVisible(false); }, [&] { layer->setVisible(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        tap(inside);
        c.undo();
    }
    tap(outside);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(under->began, 4);

    tap(inside);
    EXPECT_EQ(journal, (Journal{"down", "up-in"}));
}

TEST_F(ControlButtonTest, ZoomsWhilePressedFromItsOwnScaleAndShowsTheHighlightedPicture) {
    Scale9Sprite* highlighted = Scale9Sprite::create(testing::uiFixture("button_h.png"));
    button->setBackgroundSpriteForState(highlighted, ControlState::Highlighted);
    button->setScale(0.5f);
    Scale9Sprite* normal = button->getBackgroundSpriteForState(ControlState::Normal);
    EXPECT_EQ(highlighted->getContentSize(), button->getContentSize());

    down(inside);
    runFrames(10);
    EXPECT_FLOAT_EQ(button->getScale(), 0.55f);
    EXPECT_TRUE(highlighted->isVisible());
    EXPECT_FALSE(normal->isVisible());
    up(inside);
    runFrames(10);
    EXPECT_FLOAT_EQ(button->getScale(), 0.5f);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(highlighted->isVisible());

    button->setZoomOnTouchDown(false);
    down(inside);
    runFrames(10);
    EXPECT_FLOAT_EQ(button->getScale(), 0.5f);
    up(inside);
}

TEST_F(ControlButtonTest, StatePicturesFallBackToNormalAndDisabledWins) {
    Scale9Sprite* normal = button->getBackgroundSpriteForState(ControlState::Normal);
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), ControlState::Disabled);
    EXPECT_EQ(button->getCurrentBackground(), normal);

    Scale9Sprite* disabled = Scale9Sprite::create(testing::uiFixture("button_h.png"));
    button->setBackgroundSpriteForState(disabled, ControlState::Disabled);
    button->setSelected(true);
    button->setHighlighted(true);
    EXPECT_EQ(button->getCurrentBackground(), disabled);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    button->setEnabled(true);
    EXPECT_EQ(button->getState(), ControlState::Highlighted);
    button->setHighlighted(false);
    EXPECT_EQ(button->getState(), ControlState::Selected);
    EXPECT_EQ(button->getCurrentBackground(), normal);
}

TEST_F(ControlButtonTest, EventsSentByCodeRunTheirActionsInOrderAndRemovedTargetsStop) {
    Ref* target = layer;
    button->addTargetWithActionForControlEvents(
        target, [this](Ref*, ControlEvent event) { journal.push_back(std::string("target ") + eventName(event)); },
        kControlEventTouchUpInside | kControlEventTouchDown);

    button->sendActionsForControlEvents(kControlEventTouchUpInside | kControlEventTouchDown);
    EXPECT_EQ(journal, (Journal{"down", "target down", "up-in", "target up-in"}));

    journal.clear();
    button->removeTargetWithActionForControlEvents(target, kControlEventTouchUpInside);
    button->sendActionsForControlEvents(kControlEventTouchUpInside | kControlEventTouchDown);
    EXPECT_EQ(journal, (Journal{"down", "target down", "up-in"}));
}

TEST_F(ControlButtonTest, ActionThatRemovesItsButtonEndsTheTouchSafely) {
    AutoreleasePool::shared().drain();  // the layer is now the button's only owner
    long before = Ref::liveObjectCount();
    button->addTargetWithActionForControlEvents(
        nullptr, [this](Ref*, ControlEvent) { button->removeFromParent(); }, kControlEventTouchUpInside);
    tap(inside);
    EXPECT_EQ(journal, (Journal{"down", "up-in"}));
    EXPECT_LT(Ref::liveObjectCount(), before);  // the button and its pictures are gone
    tap(inside);
    EXPECT_EQ(under->began, 1);
}

}  // namespace
}  // namespace engine
