#include "app/RendererEntries.h"

#include "app/GameApplication.h"
#include "engine/backend/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/NotificationCenter.h"

namespace {
// Posted when the drawing state has been rebuilt, as after a return to the foreground.
const char* const kComeToForeground = "event_come_to_foreground";
}  // namespace

void RendererInitialised(int width, int height) {
    if (!engine::Application::getInstance()) {
        engine::Director::getInstance()->getOpenGLView()->setFrameSize(static_cast<float>(width),
                                                                     static_cast<float>(height));
        // Kept for the life of the process.
        GameApplication* application = new GameApplication();
        application->run();
        return;
    }
    engine::Backend::platform().rebuildDrawingState();
    engine::NotificationCenter::shared().postNotification(kComeToForeground);
}

void RendererPaused() {
    if (engine::Application* application = engine::Application::getInstance())
        application->applicationDidEnterBackground();
}

void RendererResumed() {
    if (engine::Application* application = engine::Application::getInstance())
        application->applicationWillEnterForeground();
}
