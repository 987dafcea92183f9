#include "JOXExtensions/JOXCommon/INetworkPump.h"
#include "engine/core/Scene.h"
#include "unit/JOXExtensions/JOXCommon/ScreenTest.h"

namespace {

using screentest::RecordingScene;

class FailingScene : public BaseScene {
public:
    bool init() override { return BaseScene::init() && false; }
};

class CountingPump : public INetworkPump {
public:
    explicit CountingPump(bool enabled) : enabled(enabled) {}
    bool IsMultiplayerEnabled() const override { return enabled; }
    void Update() override { ++updates; }
    void DeRegisterApp() override { ++deregistrations; }
    bool enabled;
    int updates = 0;
    int deregistrations = 0;
};

class BaseSceneTest : public screentest::ScreenTest {
protected:
    BaseSceneTest() : ScreenTest("JOXExtensions/JOXCommon") {}

    RecordingScene* runScreen(const char* layout) {
        engine::Scene* screen = MakeScreen<RecordingScene>();
        RecordingScene* layer = static_cast<RecordingScene*>(screen->getChildByTag(SceneLayerTag));
        if (layout) layer->loadPlist(layout, layer, true);
        engine::Director::getInstance()->pushScene(screen);
        runFrames(1);
        return layer;
    }

    static engine::ControlButton* button(BaseScene* layer, const char* selector) {
        return dynamic_cast<engine::ControlButton*>(layer->GetButtonDict()->find(selector));
    }

    // A touch at a design point (frame and design size are the same).
    static void touch(bool down, const engine::Vec2& at) {
        int id = 0;
        float x = at.x, y = 720 - at.y;
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        if (down)
            view->handleTouchesBegin(1, &id, &x, &y);
        else
            view->handleTouchesEnd(1, &id, &x, &y);
    }
};

TEST_F(BaseSceneTest, FactoryPutsTheSetUpLayerUnderItsTagOrGivesNothing) {
    engine::Scene* screen = MakeScreen<RecordingScene>();
    ASSERT_NE(screen, nullptr);
    auto* layer = dynamic_cast<RecordingScene*>(screen->getChildByTag(SceneLayerTag));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), 1);
    EXPECT_TRUE(layer->isKeypadEnabled());
    EXPECT_EQ(layer->GetButtonDict(), nullptr);
    EXPECT_FALSE(layer->IsOrientationChanged());

    engine::AutoreleasePool::shared().drain();
    long live = engine::Ref::liveObjectCount();
    EXPECT_EQ(MakeScreen<FailingScene>(), nullptr);
    EXPECT_EQ(engine::Ref::liveObjectCount(), live);
}

TEST_F(BaseSceneTest, ButtonsThatWereOffStayOffAfterEnabling) {
    RecordingScene* layer = runScreen("Layouts/buttons.xml");
    engine::ControlButton* on = button(layer, "btnfirst");
    engine::ControlButton* disabled = button(layer, "btnsecond");
    engine::ControlButton* hidden = button(layer, "btnthird");
    disabled->setEnabled(false);
    hidden->setVisible(false);

    layer->disableButtons();
    EXPECT_FALSE(on->isEnabled());
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_TRUE(hidden->isEnabled());

    layer->enableButtons();
    EXPECT_TRUE(on->isEnabled());
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_TRUE(hidden->isEnabled());
    EXPECT_FALSE(hidden->isVisible());

    // Nothing is left to switch on.
    on->setEnabled(false);
    layer->enableButtons();
    EXPECT_FALSE(on->isEnabled());
}

TEST_F(BaseSceneTest, DisablingCancelsAPressSoItsTapNeverRuns) {
    RecordingScene* layer = runScreen("Layouts/buttons.xml");
    engine::ControlButton* first = button(layer, "btnfirst");
    std::vector<unsigned> events;
    first->addTargetWithActionForControlEvents(
        layer, [&](engine::Ref*, engine::ControlEvent event) { events.push_back(event); }, engine::kControlEventAll);

    touch(true, first->getPosition());
    ASSERT_TRUE(first->isTracking());
    layer->disableButtons();
    touch(false, first->getPosition());

    EXPECT_EQ(events, (std::vector<unsigned>{engine::kControlEventTouchDown, engine::kControlEventTouchCancel}));
}

TEST_F(BaseSceneTest, EnteringSwitchesOnWhatTheScreenSwitchedOff) {
    RecordingScene* layer = runScreen("Layouts/buttons.xml");
    layer->disableButtons();
    ASSERT_FALSE(button(layer, "btnfirst")->isEnabled());

    engine::Director::getInstance()->pushScene(engine::Scene::create());
    runFrames(1);
    engine::Director::getInstance()->popScene();
    runFrames(1);
    EXPECT_TRUE(button(layer, "btnfirst")->isEnabled());
}

TEST_F(BaseSceneTest, OrientationIsRecordedOncePerChange) {
    RecordingScene* layer = runScreen(nullptr);
    layer->SetSceneOrientation(1);
    EXPECT_TRUE(layer->IsOrientationChanged());
    EXPECT_EQ(BaseScene::m_CurrentOrientation, 1);
    layer->OnOrientationChanged();
    EXPECT_FALSE(layer->IsOrientationChanged());
    layer->SetSceneOrientation(1);
    EXPECT_FALSE(layer->IsOrientationChanged());
}

TEST_F(BaseSceneTest, NetworkPumpAndDeregistrationOnlyWhileMultiplayerRuns) {
    struct Case {
        const char* name;
        bool installed;
        bool enabled;
        int expected;
    };
    const Case cases[] = {{"no client", false, false, 0}, {"flag clear", true, false, 0}, {"flag set", true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingPump pump(c.enabled);
        BaseScene::SetNetworkPump(c.installed ? &pump : nullptr);
        RecordingScene* layer = runScreen("Layouts/screen.xml");
        layer->scheduleUpdate();
        runFrames(1);
        EXPECT_EQ(pump.updates, c.expected);

        button(layer, "btnexit")->sendActionsForControlEvents(engine::kControlEventTouchUpInside);
        EXPECT_EQ(pump.deregistrations, c.expected);
        runFrames(1);
        EXPECT_TRUE(engine::Director::getInstance()->isEnded());
        BaseScene::SetNetworkPump(nullptr);
        engine::Director::getInstance()->reset();
    }
}

TEST_F(BaseSceneTest, PingFailureReachesEveryScreenBottomFirst) {
    std::vector<const BaseScene*> pinged;
    RecordingScene* bottom = runScreen(nullptr);
    RecordingScene* top = runScreen(nullptr);
    bottom->pingLog = &pinged;
    top->pingLog = &pinged;

    EXPECT_FALSE(top->VCanHandlePacket(nullptr));
    EXPECT_FALSE(top->VHandleReceivedPacket(PACKET_TYPE_PING, nullptr, nullptr));
    EXPECT_TRUE(pinged.empty());
    EXPECT_FALSE(top->VHandleReceivedPacket(PACKET_TYPE_PING_FAILED, nullptr, nullptr));
    EXPECT_EQ(pinged, (std::vector<const BaseScene*>{bottom, top}));
}

TEST_F(BaseSceneTest, CleanUpEmptiesTheLayerAndSilencesIt) {
    RecordingScene* layer = runScreen("Layouts/screen.xml");
    layer->setTouchEnabled(true);
    layer->cleanUpScene();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_FALSE(layer->isKeypadEnabled());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(engine::KeypadDispatcher::shared().hasListener(layer));
    // A reload after the clean-up finds its earlier nodes gone and loads anew.
    layer->loadPlist("Layouts/screen.xml", layer, true);
    EXPECT_EQ(layer->getChildrenCount(), 9u);
    runFrames(1);
}

TEST_F(BaseSceneTest, DestroyingTheScreenReleasesItsNamedNodes) {
    RecordingScene* layer = runScreen("Layouts/screen.xml");
    engine::RefPtr<engine::Node> held(layer->GetButtonDict()->find("btnplay"));
    engine::Director::getInstance()->reset();
    EXPECT_EQ(held->getReferenceCount(), 1u);
}

}  // namespace
