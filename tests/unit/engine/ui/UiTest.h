#pragma once

#include <string>

#include "../EngineTest.h"
#include "engine/core/GLView.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace engine::testing {

inline std::string uiFixture(const char* name) { return std::string(TINTPOOL_FIXTURES) + "/engine/ui/" + name; }

// A running scene with one layer, and touches sent the way the platform
// sends them: in view pixels through the GL view.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }

    // Design point to the view pixel the platform would report for it.
    static Vec2 toView(Vec2 design) { return view()->convertDesignToView(design); }
    static GLView* view() { return Director::getInstance()->getOpenGLView(); }
    static void touch(void (GLView::*phase)(int, const int[], const float[], const float[]), Vec2 design, int id = 0) {
        Vec2 pixel = toView(design);
        const int ids[] = {id};
        const float xs[] = {pixel.x}, ys[] = {pixel.y};
        (view()->*phase)(1, ids, xs, ys);
    }
    static void down(Vec2 at) { touch(&GLView::handleTouchesBegin, at); }
    static void move(Vec2 at) { touch(&GLView::handleTouchesMove, at); }
    static void up(Vec2 at) { touch(&GLView::handleTouchesEnd, at); }
    static void tap(Vec2 at) {
        down(at);
        up(at);
    }

    Scene* scene = nullptr;
    Layer* layer = nullptr;
};

}  // namespace engine::testing
