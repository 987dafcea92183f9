#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EngineTest.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/LabelTTF.h"

namespace engine {
namespace {

// Records enter, exit and cleanup into a shared journal.
class JournalScene : public Scene {
public:
    static JournalScene* create(std::string name, std::vector<std::string>* journal) {
        JournalScene* scene = createAutoreleased<JournalScene>();
        scene->mLabel = std::move(name);
        scene->mJournal = journal;
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        mJournal->push_back("enter " + mLabel);
    }
    void onExit() override {
        Scene::onExit();
        mJournal->push_back("exit " + mLabel);
    }
    void cleanup() override {
        Scene::cleanup();
        mJournal->push_back("cleanup " + mLabel);
    }

private:
    std::string mLabel;
    std::vector<std::string>* mJournal = nullptr;
};

class DirectorTest : public testing::EngineTest {
protected:
    JournalScene* scene(const char* name) { return JournalScene::create(name, &journal); }
    std::vector<std::string> journal;
    Director* director = Director::getInstance();
};

TEST_F(DirectorTest, StackChangesAtOnceAndTheRunningSceneAtTheNextFrame) {
    // Scenes are made right before use: the frame's pool would free them.
    JournalScene* a = scene("a");
    director->runWithScene(a);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), a);

    JournalScene* b = scene("b");
    director->pushScene(b);
    EXPECT_EQ(director->getScenesStack(), (std::vector<Scene*>{a, b}));
    EXPECT_EQ(director->getRunningScene(), a);
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), b);

    JournalScene* c = scene("c");
    director->replaceScene(c);
    EXPECT_EQ(director->getScenesStack(), (std::vector<Scene*>{a, c}));
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), c);

    director->popScene();
    EXPECT_EQ(director->getScenesStack(), (std::vector<Scene*>{a}));
    EXPECT_EQ(director->getRunningScene(), c);
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), a);

    // Covered scenes only exit; scenes that left the stack are cleaned up.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b", "cleanup b", "enter c",
                                                 "exit c", "cleanup c", "enter a"}));
}

TEST_F(DirectorTest, PushAndPopWithinOneFrameLeaveTheRunningSceneAlone) {
    JournalScene* a = scene("a");
    director->runWithScene(a);
    runFrames(1);
    long before = Ref::liveObjectCount();
    director->pushScene(scene("popup"));
    director->popScene();
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a"}));
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsAndReleasesEverything) {
    long before = Ref::liveObjectCount();
    director->runWithScene(scene("a"));
    runFrames(1);
    director->popScene();
    EXPECT_TRUE(director->getScenesStack().empty());
    runFrames(1);
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(DirectorTest, StoppedLoopRunsNoFrames) {
    director->runWithScene(scene("a"));
    runFrames(1);
    director->stopAnimation();
    int fired = 0;
    director->getRunningScene()->scheduleOnce([&](float) { ++fired; }, "tick");
    runFrames(3);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(director->getTotalFrames(), 1u);
    director->startAnimation();
    runFrames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(DirectorTest, ShowAllFitsTheDesignAreaWithBars) {
    GLView* view = director->getOpenGLView();
    view->setFrameSize(1280, 800);
    view->setDesignResolutionSize(1280, 720, ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(view->getScaleY(), 1.0f);
    EXPECT_EQ(view->getViewPortRect(), Rect(0, 40, 1280, 720));

    view->setFrameSize(640, 480);
    EXPECT_FLOAT_EQ(view->getScaleX(), 0.5f);
    EXPECT_EQ(view->getViewPortRect(), Rect(0, 60, 640, 360));
    // The view's top-left pixel row of the picture is the design area's top.
    Vec2 design = view->convertViewToDesign(Vec2(320, 60));
    EXPECT_FLOAT_EQ(design.x, 640);
    EXPECT_FLOAT_EQ(design.y, 720);
    Vec2 back = view->convertDesignToView(design);
    EXPECT_FLOAT_EQ(back.x, 320);
    EXPECT_FLOAT_EQ(back.y, 60);
    EXPECT_EQ(director->getWinSize(), Size(1280, 720));
}

TEST_F(DirectorTest, TheOverlayIsDrawnOverEverySceneUntilRemoved) {
    auto tags = [] {
        std::vector<int> drawn;
        for (const QuadCommand& quad : HeadlessBackend::shared().lastFrame()) drawn.push_back(quad.nodeTag);
        return drawn;
    };
    auto label = [](int tag) {
        LabelTTF* text = LabelTTF::create("text", "Arial", 20);
        text->setTag(tag);
        return text;
    };
    JournalScene* a = scene("a");
    a->addChild(label(1));
    director->runWithScene(a);
    LabelTTF* overlay = label(9);
    director->setOverlay(overlay);
    runFrames(1);
    EXPECT_EQ(tags(), (std::vector<int>{1, 9}));

    // Kept over the next scene, and drawn after it even when added first.
    JournalScene* b = scene("b");
    b->addChild(label(2));
    director->replaceScene(b);
    runFrames(1);
    EXPECT_EQ(tags(), (std::vector<int>{2, 9}));
    EXPECT_EQ(director->getOverlay(), overlay);

    director->setOverlay(nullptr);
    runFrames(1);
    EXPECT_EQ(tags(), (std::vector<int>{2}));

    // The director holds its overlay, and lets it go at its reset.
    RefPtr<LabelTTF> kept(label(9));
    director->setOverlay(kept.get());
    runFrames(1);
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    director->reset();
    EXPECT_EQ(director->getOverlay(), nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

TEST_F(DirectorTest, APushedSceneIsDrawnOverTheScenesItCoversBehindAVeil) {
    constexpr int kVeil = Director::kCoveredSceneVeilTag;
    auto drawn = [] {
        std::vector<int> tags;
        for (const QuadCommand& quad : HeadlessBackend::shared().lastFrame()) tags.push_back(quad.nodeTag);
        return tags;
    };
    auto withLabel = [this](const char* name, int tag) {
        JournalScene* made = scene(name);
        LabelTTF* text = LabelTTF::create(name, "Arial", 20);
        text->setTag(tag);
        made->addChild(text);
        return made;
    };
    director->runWithScene(withLabel("game", 1));
    runFrames(1);
    EXPECT_EQ(drawn(), (std::vector<int>{1}));

    // By default the covered scene is drawn as it is, its cover dimming it.
    director->pushScene(withLabel("pause", 2));
    runFrames(1);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 2}));
    director->popScene();

    director->setCoveredSceneVeil(150);
    director->pushScene(withLabel("pause", 2));
    runFrames(1);
    EXPECT_EQ(drawn(), (std::vector<int>{1, kVeil, 2}));
    const QuadCommand& veil = HeadlessBackend::shared().lastFrame()[1];
    EXPECT_EQ(veil.texture, 0u);
    EXPECT_EQ(veil.color, Color4B(0, 0, 0, 150));
    EXPECT_EQ(veil.corners[0], Vec2(0, 0));
    EXPECT_EQ(veil.corners[3], Vec2(director->getWinSize().width, director->getWinSize().height));

    // Each covered scene under a veil of its own, bottom first.
    director->pushScene(withLabel("help", 3));
    runFrames(1);
    EXPECT_EQ(drawn(), (std::vector<int>{1, kVeil, 2, kVeil, 3}));

    // Replacing the top keeps what lies under it; popping uncovers it.
    director->replaceScene(withLabel("other", 4));
    runFrames(1);
    EXPECT_EQ(drawn(), (std::vector<int>{1, kVeil, 2, kVeil, 4}));
    director->popScene();
    director->popScene();
    runFrames(1);
    EXPECT_EQ(drawn(), (std::vector<int>{1}));
    director->reset();
    EXPECT_EQ(director->getCoveredSceneVeil(), 0) << "the veil is a program's choice, reset with the director";
}

}  // namespace
}  // namespace engine
