#include "app/RendererEntries.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "app/GameApplication.h"
#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "host/BadCalls.h"
#include "host/HostCalls.h"
#include "host/HostInbox.h"

using host::BadCall;
using host::InputEvent;
using host::reportBadCall;

namespace {

// Posted when the drawing state has been rebuilt, as after a return to the foreground.
const char* const kComeToForeground = "event_come_to_foreground";

// Read on the rendering thread only.
bool started() { return engine::Application::getInstance() != nullptr; }

engine::GLView* view() { return engine::Director::getInstance()->getOpenGLView(); }

// One rendering entry runs at a time: a second thread waits for the lock,
// then finds it is not the rendering thread.
std::mutex gEntryLock;
std::atomic<std::thread::id> gRenderingThread{std::thread::id()};
std::atomic<bool> gEnded{false};
// Whether input is taken: the application runs, as the rendering thread
// last saw it; read by the host's other threads.
std::atomic<bool> gTakesInput{false};
// A surface came without a size; the first size starts the application.
bool gSurfaceWithoutSize = false;
thread_local bool tInsideEntry = false;

// Lets the rendering thread go with the thread itself, so that a GL view
// made again may bring its own.
struct RenderingThreadMark {
    bool marked = false;
    ~RenderingThreadMark() {
        if (!marked) return;
        std::thread::id self = std::this_thread::get_id();
        gRenderingThread.compare_exchange_strong(self, std::thread::id());
    }
};
thread_local RenderingThreadMark tMark;

// Admits a rendering entry: on the rendering thread (which a surface entry
// may become when there is none), not inside another entry, not after the
// end unless allowed.
class RenderingEntry {
public:
    explicit RenderingEntry(bool makesSurface) : mLock(gEntryLock, std::defer_lock) {
        if (tInsideEntry) {
            reportBadCall(BadCall::ReentrantCall, "a rendering entry called from inside another");
            return;
        }
        mLock.lock();
        const std::thread::id self = std::this_thread::get_id();
        std::thread::id owner = gRenderingThread.load();
        if (owner == std::thread::id() && makesSurface) {
            gRenderingThread = owner = self;
            tMark.marked = true;
        }
        if (owner == std::thread::id()) {
            reportBadCall(BadCall::BeforeStart, "a rendering entry before the first surface");
            return;
        }
        if (owner != self) {
            reportBadCall(BadCall::WrongThread, "a rendering entry off the rendering thread");
            return;
        }
        mAdmitted = true;
        tInsideEntry = true;
    }
    ~RenderingEntry() {
        if (mAdmitted) tInsideEntry = false;
    }
    RenderingEntry(const RenderingEntry&) = delete;
    RenderingEntry& operator=(const RenderingEntry&) = delete;

    bool admitted() const { return mAdmitted; }

private:
    std::unique_lock<std::mutex> mLock;
    bool mAdmitted = false;
};

bool validSize(int width, int height) {
    if (width > 0 && height > 0) return true;
    reportBadCall(BadCall::BadSize, "a surface of no size");
    return false;
}

// A started application that has not ended; logged otherwise. On the
// rendering thread only.
bool running() {
    if (gEnded) {
        reportBadCall(BadCall::AfterEnd, "an entry after the application ended");
        return false;
    }
    if (!started()) {
        reportBadCall(BadCall::BeforeStart, "an entry before the application started");
        return false;
    }
    return true;
}

void start(int width, int height) {
    gSurfaceWithoutSize = false;
    // The host handed over its package before the first surface; a host
    // that did not leaves the file layer reading the file system.
    if (auto assets = host::sharedHostInbox()->takeAssets())
        engine::FileUtils::shared().setAssetSource(std::move(assets));
    view()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // Kept for the life of the process.
    GameApplication* application = new GameApplication();
    application->run();
    gTakesInput = true;
}

// Any thread: input is kept only for an application that will take it.
bool takesInput() {
    if (gEnded) {
        reportBadCall(BadCall::AfterEnd, "an entry after the application ended");
        return false;
    }
    if (!gTakesInput) {
        reportBadCall(BadCall::BeforeStart, "an entry before the application started");
        return false;
    }
    return true;
}

void sendTouches(const InputEvent& event) {
    const int count = static_cast<int>(event.ids.size());
    const int* ids = event.ids.data();
    const float* xs = event.xs.data();
    const float* ys = event.ys.data();
    switch (event.kind) {
        case InputEvent::Kind::TouchesBegan: view()->handleTouchesBegin(count, ids, xs, ys); break;
        case InputEvent::Kind::TouchesMoved: view()->handleTouchesMove(count, ids, xs, ys); break;
        case InputEvent::Kind::TouchesEnded: view()->handleTouchesEnd(count, ids, xs, ys); break;
        case InputEvent::Kind::TouchesCancelled: view()->handleTouchesCancel(count, ids, xs, ys); break;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp: break;
    }
}

void deliverInput() {
    for (const InputEvent& event : host::sharedHostInbox()->takeInput()) {
        if (event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp)
            engine::KeypadDispatcher::shared().dispatchKey(event.keyCode, event.kind == InputEvent::Kind::KeyDown
                                                                              ? engine::kKeyStatePressed
                                                                              : engine::kKeyStateReleased);
        else
            sendTouches(event);
    }
}

}  // namespace

void RendererInitialised(int width, int height) {
    RenderingEntry entry(true);
    if (!entry.admitted()) return;
    if (gEnded) {
        // The host was told at the end; a surface after it means it did not
        // end the process.
        reportBadCall(BadCall::AfterEnd, "an entry after the application ended");
        endApplicationJNI();
        return;
    }
    if (!started()) {
        if (validSize(width, height))
            start(width, height);
        else
            gSurfaceWithoutSize = true;
        return;
    }
    gTakesInput = true;
    // Every GL object died with the old context.
    engine::Backend::platform().rebuildDrawingState();
    engine::NotificationCenter::shared().postNotification(kComeToForeground);
}

void RendererSurfaceChanged(int width, int height) {
    RenderingEntry entry(false);
    if (!entry.admitted() || !validSize(width, height)) return;
    if (!started() && gSurfaceWithoutSize) {
        start(width, height);
        return;
    }
    if (!running()) return;
    view()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void RendererDrawFrame() {
    RenderingEntry entry(false);
    if (!entry.admitted() || !running()) return;
    deliverInput();
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop();
    if (!director->isEnded()) return;
    gEnded = true;
    gTakesInput = false;
    endApplicationJNI();
}

void RendererPaused() {
    RenderingEntry entry(false);
    if (entry.admitted() && running()) engine::Application::getInstance()->applicationDidEnterBackground();
}

void RendererResumed() {
    RenderingEntry entry(false);
    if (entry.admitted() && running()) engine::Application::getInstance()->applicationWillEnterForeground();
}

void RendererTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]) {
    if (count <= 0 || !takesInput()) return;
    InputEvent event;
    switch (phase) {
        case TouchPhase::Began: event.kind = InputEvent::Kind::TouchesBegan; break;
        case TouchPhase::Moved: event.kind = InputEvent::Kind::TouchesMoved; break;
        case TouchPhase::Ended: event.kind = InputEvent::Kind::TouchesEnded; break;
        case TouchPhase::Cancelled: event.kind = InputEvent::Kind::TouchesCancelled; break;
    }
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) {
            reportBadCall(BadCall::BadCoordinate, "a touch at a coordinate that is no number");
            return;
        }
    }
    event.ids.assign(ids, ids + count);
    event.xs.assign(xs, xs + count);
    event.ys.assign(ys, ys + count);
    host::sharedHostInbox()->postInput(std::move(event));
}

bool RendererKey(int keyCode, bool pressed) {
    if (!takesInput()) return true;
    InputEvent event;
    event.kind = pressed ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    event.keyCode = keyCode;
    host::sharedHostInbox()->postInput(std::move(event));
    return true;
}
