#include <algorithm>

#include "JOXExtensions/JOXCommon/Textbox/CCText.h"
#include "engine/core/Scene.h"
#include "engine/render/Animate.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "handset/HandSet.h"
#include "handset/TabIndex.h"
#include "unit/JOXExtensions/JOXCommon/ScreenTest.h"

namespace {

using screentest::RecordingScene;

class LayoutLoaderTest : public screentest::ScreenTest {
protected:
    LayoutLoaderTest() : ScreenTest("JOXExtensions/JOXCommon") {}

    // A running screen with a recording layer; the layout goes into `parent`
    // (the layer when none is given).
    RecordingScene* makeScreen() {
        engine::Scene* screen = MakeScreen<RecordingScene>();
        engine::Director::getInstance()->runWithScene(screen);
        runFrames(1);
        return static_cast<RecordingScene*>(screen->getChildByTag(SceneLayerTag));
    }

    static engine::Node* named(RecordingScene* layer, const char* key) {
        return layer->GetButtonDict() ? layer->GetButtonDict()->find(key) : nullptr;
    }

    static std::vector<std::string> keys(RecordingScene* layer) {
        std::vector<std::string> found;
        for (const auto& entry : *layer->GetButtonDict()) found.push_back(entry.first);
        return found;
    }

    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::shared().getSpriteFrameByName(name);
    }
};

TEST_F(LayoutLoaderTest, HooksArriveInLayoutOrderWithLoadedLast) {
    RecordingScene* layer = makeScreen();
    layer->loadPlist("Layouts/screen.xml", layer, true);

    std::vector<std::string> expected = {
        "node bg",
        "selector btnplay",
        "node title",
        "node Sprites/Animation/blink.anim",
        "rect adview_node 640 40 320 50",
        "node tall",
        "node panelgroup",
        "node icon2",
        "selector btnexit",
        "node StrTitle",
        "node panel",
        "loaded",
    };
    EXPECT_EQ(layer->events, expected);
    // Buttons reach their hook positioned but not yet added.
    EXPECT_EQ(layer->addedBeforeHook, (std::vector<bool>{false, false}));
    EXPECT_TRUE(
        logged("Path Layout : " + std::string(TINTPOOL_FIXTURES) + "/JOXExtensions/JOXCommon/Layouts/screen.xml"));
}

TEST_F(LayoutLoaderTest, DictionaryHoldsNamedNodesButNotScrollViewsOrPlaceholders) {
    RecordingScene* layer = makeScreen();
    layer->loadPlist("Layouts/screen.xml", layer, true);

    EXPECT_EQ(keys(layer), (std::vector<std::string>{"bg", "btnplay", "title", "Sprites/Animation/blink.anim",
                                                     "panelgroup", "icon2", "btnexit", "StrTitle", "panel"}));
    // The unknown entry, the placeholder and the scroll view are not in the
    // dictionary; the scroll view is on the layer all the same.
    int scrollViews = 0;
    for (engine::Node* child : layer->getChildren())
        if (dynamic_cast<engine::ScrollView*>(child)) ++scrollViews;
    EXPECT_EQ(scrollViews, 1);
    EXPECT_EQ(layer->getChildrenCount(), 9u);
}

TEST_F(LayoutLoaderTest, ButtonTakesItsStateFramesFromTheBaseName) {
    RecordingScene* layer = makeScreen();
    layer->loadPlist("Layouts/screen.xml", layer, true);

    auto* play = dynamic_cast<engine::ControlButton*>(named(layer, "btnplay"));
    ASSERT_NE(play, nullptr);
    using S = engine::ControlState;
    EXPECT_EQ(play->getBackgroundSpriteForState(S::Normal)->getSpriteFrame(), frame("btnplay_n"));
    EXPECT_EQ(play->getBackgroundSpriteForState(S::Highlighted)->getSpriteFrame(), frame("btnplay_h"));
    EXPECT_EQ(play->getBackgroundSpriteForState(S::Selected)->getSpriteFrame(), frame("btnplay_d"));
    EXPECT_EQ(play->getBackgroundSpriteForState(S::Disabled)->getSpriteFrame(), frame("btnplay_i"));
    EXPECT_EQ(play->getContentSize(), engine::Size(40, 20));
    EXPECT_EQ(play->getPosition(), engine::Vec2(100, 200));

    auto* icon = dynamic_cast<engine::Sprite*>(play->getChildByTag(ButtonIconTag));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getSpriteFrame(), frame("icon"));
    EXPECT_EQ(icon->getPosition(), engine::Vec2(20, 10));
    EXPECT_EQ(icon->getLocalZOrder(), 5);

    auto* focus = dynamic_cast<TabIndex*>(play->getUserObject());
    ASSERT_NE(focus, nullptr);
    EXPECT_STREQ(focus->GetName(), "btnplay");
    EXPECT_EQ(focus->GetInitialButtonPosition(), engine::Vec2(100, 200));
}

TEST_F(LayoutLoaderTest, ButtonWithoutDisabledFrameHasNoDisabledPicture) {
    RecordingScene* layer = makeScreen();
    layer->loadPlist("Layouts/no_disabled_frame.xml", layer, true);

    auto* quit = dynamic_cast<engine::ControlButton*>(named(layer, "btnquit"));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->getBackgroundSpriteForState(engine::ControlState::Disabled), nullptr);
    EXPECT_EQ(quit->getChildByTag(ButtonIconTag), nullptr);
    // Every missing frame is logged, the absent icon name as an empty one.
    EXPECT_TRUE(logged("Image Frame Not Found- btnexit_i"));
    EXPECT_TRUE(logged("Image Frame Not found - "));
}

TEST_F(LayoutLoaderTest, RootKeysAndCreationOrder) {
    struct Case {
        const char* file;
        std::vector<std::string> frames;  // of the layer's children, bottom first
    };
    const Case cases[] = {
        {"Layouts/children_root.xml", {"bg", "icon", "icon2"}},
        {"Layouts/both_roots.xml", {"bg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RecordingScene* layer = makeScreen();
        layer->loadPlist(c.file, layer, true);
        std::vector<std::string> shown;
        for (engine::Node* child : layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            ASSERT_NE(sprite, nullptr);
            for (const char* name : {"bg", "icon", "icon2"})
                if (sprite->getSpriteFrame() == frame(name)) shown.push_back(name);
        }
        EXPECT_EQ(shown, c.frames);
        engine::Director::getInstance()->reset();
    }
}

TEST_F(LayoutLoaderTest, LaterDuplicateSelectorTakesTheDictionaryEntry) {
    RecordingScene* layer = makeScreen();
    layer->loadPlist("Layouts/duplicates.xml", layer, true);

    ASSERT_EQ(layer->getChildrenCount(), 2u);
    EXPECT_EQ(layer->GetButtonDict()->size(), 1u);
    EXPECT_EQ(named(layer, "btnplay"), layer->getChildren()[1]);
    EXPECT_EQ(named(layer, "btnplay")->getPositionX(), 300);
}

TEST_F(LayoutLoaderTest, TextNodesShowTheirIdAndRegisterUnderTheirReferenceName) {
    RecordingScene* layer = makeScreen();
    layer->loadPlist("Layouts/screen.xml", layer, true);

    struct Case {
        const char* key;
        int entryNumber;
        float y;
    };
    for (const Case& c : {Case{"title", 3, 600}, Case{"StrTitle", 9, 500}}) {
        SCOPED_TRACE(c.key);
        auto* text = dynamic_cast<jox::CCText*>(named(layer, c.key));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getTag(), c.entryNumber);
        EXPECT_EQ(text->getPosition(), engine::Vec2(640, c.y));
        EXPECT_EQ(text->getContentSize(), engine::Size(300, 50));
        ASSERT_NE(text->getLabelTTF(), nullptr);
        EXPECT_EQ(text->getLabelTTF()->getString(), "Tint Pool");
    }
}

TEST_F(LayoutLoaderTest, GroupSitsAtItsParentsPositionAndOffsetsPositiveAxes) {
    struct Case {
        engine::Vec2 parentAt;
        engine::Vec2 first;   // written at (150, 40)
        engine::Vec2 second;  // written at (10, 50)
    };
    const Case cases[] = {
        {{100, 0}, {50, 40}, {-90, 50}},
        {{-20, 30}, {150, 10}, {10, 20}},
        {{0, 0}, {150, 40}, {10, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parentAt.x << "," << c.parentAt.y);
        RecordingScene* layer = makeScreen();
        engine::Node* parent = engine::Node::create();
        parent->setPosition(c.parentAt);
        layer->addChild(parent);
        layer->loadPlist("Layouts/group.xml", parent, true);

        engine::Node* group = named(layer, "group");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->getParent(), parent);
        EXPECT_EQ(group->getPosition(), c.parentAt);
        ASSERT_EQ(group->getChildrenCount(), 2u);
        EXPECT_EQ(group->getChildren()[0]->getPosition(), c.first);
        EXPECT_EQ(group->getChildren()[1]->getPosition(), c.second);
        engine::Director::getInstance()->reset();
    }
}

TEST_F(LayoutLoaderTest, ScrollViewIsPlacedByItsLowerLeftCornerAndScrollsVertically) {
    RecordingScene* layer = makeScreen();
    layer->loadPlist("Layouts/screen.xml", layer, true);

    engine::ScrollView* view = nullptr;
    for (engine::Node* node : layer->nodes)
        if ((view = dynamic_cast<engine::ScrollView*>(node))) break;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getPosition(), engine::Vec2(150, 260));
    EXPECT_EQ(view->getViewSize(), engine::Size(100, 80));
    EXPECT_EQ(view->getDirection(), engine::ScrollDirection::Vertical);
    auto* content = dynamic_cast<engine::Sprite*>(view->getContainer());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getSpriteFrame(), frame("tall"));
    // Half of the 100-point content is scrolled out below the view.
    EXPECT_EQ(view->getContentOffset(), engine::Vec2(0, -20));
}

TEST_F(LayoutLoaderTest, NineSliceSpriteTakesTheWrittenSize) {
    RecordingScene* layer = makeScreen();
    layer->loadPlist("Layouts/screen.xml", layer, true);

    auto* panel = dynamic_cast<engine::Scale9Sprite*>(named(layer, "panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), engine::Size(120, 40));
    EXPECT_EQ(panel->getPosition(), engine::Vec2(300, 300));
}

TEST_F(LayoutLoaderTest, AnimationEntryRunsItsAnimationOnAnEmptySprite) {
    RecordingScene* layer = makeScreen();
    layer->loadPlist("Layouts/screen.xml", layer, true);

    auto* sprite = dynamic_cast<engine::Sprite*>(named(layer, "Sprites/Animation/blink.anim"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(50, 50));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    runFrames(2);
    EXPECT_EQ(sprite->getSpriteFrame(), frame("a1"));
}

TEST_F(LayoutLoaderTest, ExitButtonTakesTheHoverOnTouchAndEndsTheApplication) {
    RecordingScene* layer = makeScreen();
    layer->loadPlist("Layouts/screen.xml", layer, true);

    auto* exitButton = dynamic_cast<engine::ControlButton*>(named(layer, "btnexit"));
    ASSERT_NE(exitButton, nullptr);
    // The screen binds no button of its own here; the loader binds the exit button's hover.
    HandSet::mEnabled = true;
    exitButton->sendActionsForControlEvents(engine::kControlEventTouchDown);
    HandSet::mEnabled = false;
    auto* focus = dynamic_cast<TabIndex*>(exitButton->getUserObject());
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->IsHovered());
    exitButton->sendActionsForControlEvents(engine::kControlEventTouchUpInside);
    runFrames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(LayoutLoaderTest, ReloadingReplacesButtonsSpritesAndTextsOnly) {
    RecordingScene* layer = makeScreen();
    layer->loadPlist("Layouts/screen.xml", layer, true);
    engine::RefPtr<engine::Node> oldButton(named(layer, "btnplay"));
    engine::RefPtr<engine::Node> oldText(named(layer, "title"));
    engine::RefPtr<engine::Node> oldAnimation(named(layer, "Sprites/Animation/blink.anim"));
    size_t before = layer->getChildrenCount();

    layer->loadPlist("Layouts/screen.xml", layer, true);

    EXPECT_EQ(oldButton->getParent(), nullptr);
    EXPECT_EQ(oldText->getParent(), nullptr);
    EXPECT_EQ(oldAnimation->getParent(), layer);
    EXPECT_NE(named(layer, "btnplay"), oldButton.get());
    EXPECT_EQ(named(layer, "btnplay")->getParent(), layer);
    // The animation, the scroll view and the group come a second time.
    EXPECT_EQ(layer->getChildrenCount(), before + 3);
}

TEST_F(LayoutLoaderTest, FaultyLayoutsSkipWhatIsWrongAndLoadTheRest) {
    struct Case {
        const char* file;
        std::vector<std::string> logLines;
        std::vector<std::string> keys;
        bool hooksCalled;
    };
    const Case cases[] = {
        {"Layouts/malformed.xml", {"Failed to create dictionary"}, {}, false},
        {"Layouts/does_not_exist.xml", {"Failed to create dictionary"}, {}, false},
        {"Layouts/gap.xml", {"Missing layout entry 3; skipped"}, {"bg", "icon"}, true},
        {"Layouts/not_a_dictionary.xml", {"The layout entry 2 is not a dictionary; skipped"}, {"bg", "icon2"}, true},
        {"Layouts/short_name.xml", {"Button name too short - \"b\"; button btnshort skipped"}, {"bg"}, true},
        {"Layouts/missing_frames.xml",
         {"Image Frame Not Found- btnnohi_h", "Button btnnohi skipped: frames missing",
          "Image Frame Not found - nothere"},
         {"bg"},
         true},
        {"Layouts/huge_sizes.xml",
         {"sprite width 1e+20 out of range; 16777216 taken", "sprite height -1e+20 out of range; -16777216 taken",
          "button width 1e+20 out of range; 16777216 taken", "button height inf out of range; 16777216 taken"},
         {"panel", "btnplay"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        mLog.clear();
        RecordingScene* layer = makeScreen();
        layer->loadPlist(c.file, layer, true);
        for (const std::string& line : c.logLines) EXPECT_TRUE(logged(line)) << line;
        EXPECT_EQ(keys(layer), c.keys);
        EXPECT_EQ(layer->getChildrenCount(), c.keys.size());
        EXPECT_EQ(!layer->events.empty(), c.hooksCalled);
        // The screen still runs.
        runFrames(2);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), layer->getParent());
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
