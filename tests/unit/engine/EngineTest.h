#pragma once

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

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

private:
    static void resetEngine() {
        Director::getInstance()->reset();
        TouchDispatcher::shared().removeAllListeners();
        KeypadDispatcher::shared().removeAllListeners();
        KeypadDispatcher::shared().setKeyMapper({});
        AutoreleasePool::shared().drain();
    }
};

}  // namespace engine::testing
