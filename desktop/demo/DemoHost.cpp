#include "desktop/RunnerProgram.h"
#include "desktop/demo/DemoLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace desktop {

namespace {

DemoLayer* runningDemo() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? static_cast<DemoLayer*>(scene->getChildByTag(1)) : nullptr;
}

void showStatus(const char* text) {
    engine::logPrint(engine::LogPriority::Info, "demo", "%s", text);
    if (DemoLayer* demo = runningDemo()) demo->showStatus(text);
}

class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ShowAll);
        director->setAnimationInterval(1.0 / 60);
        director->setClearColor(engine::Color4B(18, 24, 38, 255));
        director->runWithScene(DemoLayer::scene());
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::Director::getInstance()->stopAnimation();
        engine::AudioEngine::shared().pauseAllEffects();
        engine::AudioEngine::shared().pauseBackgroundMusic();
        showStatus("window: in the background");
    }
    void applicationWillEnterForeground() override {
        engine::Director::getInstance()->startAnimation();
        showStatus("window: back in front");
    }
};

class DemoHost : public RunnerProgram {
public:
    engine::Application& application() override { return mApplication; }
    void onWindowFocusChanged(bool focused) override {
        showStatus(focused ? "window: focus gained" : "window: focus lost");
    }
    void onDrawingContextRecreated(int, int) override { engine::Backend::platform().rebuildDrawingState(); }

private:
    DemoApplication mApplication;
};

}  // namespace

std::unique_ptr<RunnerProgram> createDemoHost() { return std::make_unique<DemoHost>(); }

}  // namespace desktop
