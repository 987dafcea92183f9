#pragma once

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"

namespace engine::testing {

// A fresh director with a 1280 x 720 design resolution for every test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        GLView* view = Director::getInstance()->getOpenGLView();
        view->setFrameSize(1280, 720);
        view->setDesignResolutionSize(1280, 720, ResolutionPolicy::ShowAll);
    }
    void TearDown() override { resetEngine(); }

    static void runFrames(int count) {
        for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop();
    }

    // Runs a new empty scene, past the frame that switches to it.
    static Scene* runNewScene() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
        return scene;
    }

private:
    static void resetEngine() {
        Director::getInstance()->reset();
        TouchDispatcher::shared().removeAllListeners();
        KeypadDispatcher::shared().removeAllListeners();
        KeypadDispatcher::shared().setKeyMapper({});
        AutoreleasePool::shared().drain();
    }
};

// A running scene with a plain node on it, for what nodes run.
class RunningSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runNewScene();
        node = Node::create();
        scene->addChild(node);
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

}  // namespace engine::testing
