#include "app/RendererEntries.h"

#include "app/GameApplication.h"
#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/KeypadDispatcher.h"

namespace {

// Posted when the drawing state has been rebuilt, as after a return to the foreground.
const char* const kComeToForeground = "event_come_to_foreground";

bool started() { return engine::Application::getInstance() != nullptr; }

engine::GLView* view() { return engine::Director::getInstance()->getOpenGLView(); }

}  // namespace

void RendererInitialised(int width, int height) {
    if (!started()) {
        view()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        // Kept for the life of the process.
        GameApplication* application = new GameApplication();
        application->run();
        return;
    }
    // Every GL object died with the old context.
    engine::Backend::platform().rebuildDrawingState();
    engine::NotificationCenter::shared().postNotification(kComeToForeground);
}

void RendererSurfaceChanged(int width, int height) {
    if (!started() || width <= 0 || height <= 0) return;
    view()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void RendererDrawFrame() {
    if (started()) engine::Director::getInstance()->mainLoop();
}

void RendererPaused() {
    if (engine::Application* application = engine::Application::getInstance())
        application->applicationDidEnterBackground();
}

void RendererResumed() {
    if (engine::Application* application = engine::Application::getInstance())
        application->applicationWillEnterForeground();
}

void RendererTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]) {
    if (!started() || count <= 0) return;
    switch (phase) {
    case TouchPhase::Began: view()->handleTouchesBegin(count, ids, xs, ys); break;
    case TouchPhase::Moved: view()->handleTouchesMove(count, ids, xs, ys); break;
    case TouchPhase::Ended: view()->handleTouchesEnd(count, ids, xs, ys); break;
    case TouchPhase::Cancelled: view()->handleTouchesCancel(count, ids, xs, ys); break;
    }
}

bool RendererKey(int keyCode, bool pressed) {
    if (!started()) return true;
    return engine::KeypadDispatcher::shared().dispatchKey(
        keyCode, pressed ? engine::kKeyStatePressed : engine::kKeyStateReleased);
}
