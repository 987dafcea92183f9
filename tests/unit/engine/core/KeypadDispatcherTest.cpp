#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EngineTest.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// A keypad layer that writes what it receives, and optionally does
// something to the dispatcher from inside a delivery.
class KeyLayer : public Layer {
public:
    static KeyLayer* create(std::string name, Journal* journal) {
        KeyLayer* layer = createAutoreleased<KeyLayer>();
        layer->mLabel = std::move(name);
        layer->mJournal = journal;
        layer->setKeypadEnabled(true);
        return layer;
    }
    void keyBackClicked() override { note("back"); }
    void keyMenuClicked() override { note("menu"); }
    void keyClicked(int code, int state) override { note(std::to_string(code) + "/" + std::to_string(state)); }
    std::function<void()> onKey;

private:
    void note(const std::string& what) {
        mJournal->push_back(mLabel + " " + what);
        if (onKey) {
            auto once = std::move(onKey);
            onKey = nullptr;
            once();
        }
    }
    std::string mLabel;
    Journal* mJournal = nullptr;
};

class KeypadDispatcherTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runNewScene();
    }
    KeyLayer* addLayer(const char* name) {
        KeyLayer* layer = KeyLayer::create(name, &journal);
        scene->addChild(layer);
        return layer;
    }
    static void press(int raw) { KeypadDispatcher::shared().dispatchKey(raw, kKeyStatePressed); }
    static void release(int raw) { KeypadDispatcher::shared().dispatchKey(raw, kKeyStateReleased); }

    Scene* scene = nullptr;
    Journal journal;
};

TEST_F(KeypadDispatcherTest, BackAndMenuArriveOnPressOnlyAndNeverAsRawCodes) {
    addLayer("a");
    int mapped = 0;
    KeypadDispatcher::shared().setKeyMapper([&](int raw) {
        ++mapped;
        return raw;
    });
    struct Case {
        int raw;
        int state;
        Journal expected;
    };
    const Case cases[] = {
        {kKeyCodeBack, kKeyStatePressed, {"a back"}},
        {kKeyCodeBack, kKeyStateReleased, {}},
        {kKeyCodeMenu, kKeyStatePressed, {"a menu"}},
        {kKeyCodeMenu, kKeyStateReleased, {}},
    };
    for (const Case& c : cases) {
        journal.clear();
        EXPECT_TRUE(KeypadDispatcher::shared().dispatchKey(c.raw, c.state));
        EXPECT_EQ(journal, c.expected) << "raw " << c.raw << " state " << c.state;
    }
    EXPECT_EQ(mapped, 0);
}

TEST_F(KeypadDispatcherTest, RawCodeIsMappedOnceAndReachesEveryListenerOnPressAndRelease) {
    addLayer("a");
    addLayer("b");
    std::vector<int> mapperCalls;
    KeypadDispatcher::shared().setKeyMapper([&](int raw) {
        mapperCalls.push_back(raw);
        return raw == 21 ? 13 : -1;
    });

    press(21);
    release(21);
    press(99);

    EXPECT_EQ(mapperCalls, (std::vector<int>{21, 21, 99}));
    EXPECT_EQ(journal, (Journal{"a 13/0", "b 13/0", "a 13/1", "b 13/1", "a -1/0", "b -1/0"}));
}

TEST_F(KeypadDispatcherTest, WithoutMapperRawCodesPassUnchanged) {
    addLayer("a");
    press(21);
    EXPECT_EQ(journal, (Journal{"a 21/0"}));
}

TEST_F(KeypadDispatcherTest, ListenerAddedDuringDeliveryGetsOnlyTheNextKey) {
    KeyLayer* a = addLayer("a");
    KeyLayer* late = KeyLayer::create("late", &journal);
    a->onKey = [&] { scene->addChild(late); };

    press(30);
    EXPECT_EQ(journal, (Journal{"a 30/0"}));
    release(30);
    EXPECT_EQ(journal, (Journal{"a 30/0", "a 30/1", "late 30/1"}));
}

TEST_F(KeypadDispatcherTest, ListenerRemovedDuringDeliveryStillGetsThatKeyButNoMore) {
    KeyLayer* a = addLayer("a");
    KeyLayer* b = addLayer("b");
    a->onKey = [&] { b->setKeypadEnabled(false); };

    press(30);
    release(30);
    EXPECT_EQ(journal, (Journal{"a 30/0", "b 30/0", "a 30/1"}));
}

TEST_F(KeypadDispatcherTest, ListenerDestroyedDuringDeliveryLivesUntilItHasBeenServed) {
    KeyLayer* a = addLayer("a");
    KeyLayer* b = addLayer("b");
    AutoreleasePool::shared().drain();  // b is now held by the scene only
    long before = Ref::liveObjectCount();
    a->onKey = [&] { scene->removeChild(b); };

    press(kKeyCodeBack);
    EXPECT_EQ(journal, (Journal{"a back", "b back"}));
    EXPECT_EQ(Ref::liveObjectCount(), before - 1);
    EXPECT_EQ(KeypadDispatcher::shared().listenerCount(), 1u);
}

TEST_F(KeypadDispatcherTest, DisabledOrExitedLayersGetNothingAndReRegisterLast) {
    KeyLayer* a = addLayer("a");
    addLayer("b");
    a->setKeypadEnabled(false);
    press(30);
    a->setKeypadEnabled(true);
    press(31);
    scene->removeChild(a, false);
    press(32);
    EXPECT_EQ(journal, (Journal{"b 30/0", "b 31/0", "a 31/0", "b 32/0"}));
}

}  // namespace
}  // namespace engine
