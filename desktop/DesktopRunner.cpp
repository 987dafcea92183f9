#include "desktop/DesktopRunner.h"

#include <algorithm>
#include <cstdio>

#include "desktop/MonkeyWatch.h"
#include "desktop/RunnerBackend.h"
#include "desktop/RunnerProgram.h"
#include "engine/backend/gles2/Gles2Backend.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/io/FileUtils.h"

namespace desktop {

namespace {
const char* const kTag = "tintpool";
constexpr int kTouchId = 0;
enum TouchPhase { kBegin, kMove, kEnd, kCancel };
// Exit code of a run whose random player broke a rule.
constexpr int kMonkeyFailed = 3;
// The counts' ceilings come from the peaks of the first five minutes of
// game time, or of the first quarter of a shorter run.
constexpr long kWarmUpFrames = 5 * 60 * 60;
}  // namespace

DesktopRunner::DesktopRunner(const RunnerOptions& options, const InputScript& script, RunnerProgram& host)
    : mOptions(options), mScript(script), mHost(host) {}

bool DesktopRunner::openGles2() {
    engine::SdlBackend& sdl = engine::SdlBackend::shared();
    if (mOptions.headless) {
        if (!mOffscreenGl.create(mOptions.width, mOptions.height)) return false;
    } else if (!sdl.openGlWindow(mOptions.width, mOptions.height, "Tintpool")) {
        return false;
    }
    RunnerBackend::shared().drawWith(engine::Gles2Backend::shared());
    engine::Gles2Backend::shared().rebuildDrawingState();
    return true;
}

bool DesktopRunner::openSurface() {
    mRenderer = mOptions.renderer;
    if (mRenderer == Renderer::None) {
        RunnerBackend::shared().drawWith(engine::HeadlessBackend::shared());
        RunnerBackend::shared().soundWith(engine::HeadlessBackend::shared());
        return true;
    }
    if (mRenderer == Renderer::Gles2) {
        if (openGles2()) return true;
        if (mOptions.rendererChosen) return false;
        engine::logPrint(engine::LogPriority::Warn, kTag, "no OpenGL ES 2 here; drawing with SDL's renderer");
        mRenderer = Renderer::Sdl;
    }
    RunnerBackend::shared().drawWith(engine::SdlBackend::shared());
    return engine::SdlBackend::shared().open(mOptions.width, mOptions.height, mOptions.headless, "Tintpool");
}

void DesktopRunner::closeSurface() {
    if (mRenderer == Renderer::None) return;
    engine::SdlBackend::shared().close();
    if (mRenderer == Renderer::Gles2) {
        mOffscreenGl.destroy();
        // The context is gone with the window or the EGL context.
        engine::Gles2Backend::shared().forgetDrawingState();
    }
}

engine::Size DesktopRunner::surfaceSize() const {
    if (mRenderer == Renderer::Sdl) return engine::SdlBackend::shared().outputSize();
    if (mOptions.headless || mRenderer == Renderer::None)
        return engine::Size(static_cast<float>(mOptions.width), static_cast<float>(mOptions.height));
    return engine::SdlBackend::shared().glDrawableSize();
}

int DesktopRunner::run() {
    engine::SdlBackend& sdl = engine::SdlBackend::shared();
    if (!openSurface()) return 1;
    engine::Director* director = engine::Director::getInstance();
    engine::Size output = surfaceSize();
    director->getOpenGLView()->setFrameSize(output.width, output.height);
    if (!mOptions.assets.empty()) engine::FileUtils::shared().setSearchPaths({mOptions.assets});

    if (mHost.application().run() != 0) {
        engine::logPrint(engine::LogPriority::Error, kTag, "the application did not launch");
        closeSurface();
        return 1;
    }

    // Headless runs always end: at the script's end, or after a short while.
    long frames = mOptions.frames;
    if (frames < 0 && mOptions.headless) frames = mScript.length > 0 ? mScript.length : 60;
    if (frames >= 0 && mScript.length > static_cast<unsigned long>(frames))
        engine::logPrint(engine::LogPriority::Warn, kTag, "the script runs %u frames, past the last frame %ld",
                         mScript.length, frames);

    if (mOptions.monkey >= 0) startMonkey(frames);

    const double frameMs = 1000.0 / 60;
    double due = static_cast<double>(engine::SdlBackend::ticksMs());
    unsigned frame = 0;
    bool monkeyOk = true;
    for (; !mQuit && (frames < 0 || frame < frames); ++frame) {
        handleWindowEvents();
        if (mQuit) break;
        if (mMonkey)
            playMonkey(frame);
        else
            playScript(frame);
        // The last frame is shown only now: until then the script's
        // screenshots could still read it from the GL window.
        if (mRenderer == Renderer::Gles2) sdl.swapGlWindow();
        // Off screen nothing presents the frame, and a GL that is never
        // made to finish keeps every frame's commands: memory ran away.
        if (mRenderer == Renderer::Gles2 && mOptions.headless) engine::Gles2Backend::shared().finish();
        director->mainLoop();
        if (mMonkey && !watchMonkey(frame)) {
            monkeyOk = false;
            ++frame;
            break;
        }
        // What was recorded is read by now; a long run keeps none of it.
        if (mRenderer == Renderer::None) engine::HeadlessBackend::shared().clearRecords();
        if (mOptions.every > 0 && (frame + 1) % mOptions.every == 0)
            screenshot(numberedPath(mOptions.screenshot, frame + 1));
        if (director->isEnded()) {
            // The player leaves the ways out alone; a run that ends anyway
            // found one more.
            if (mMonkey) {
                std::fprintf(stderr, "monkey: seed %ld: the program ended at frame %u\n", mOptions.monkey, frame);
                monkeyOk = false;
            }
            ++frame;
            break;
        }
        if (sdl.hasWindow()) {
            due += frameMs;
            double now = static_cast<double>(engine::SdlBackend::ticksMs());
            if (now < due)
                engine::SdlBackend::delayMs(static_cast<unsigned>(due - now));
            else if (now - due > 100)
                due = now;  // after a stall (a message box, a drag of the window) no burst of frames
        }
    }
    bool shotOk = mOptions.screenshot.empty() || screenshot(mOptions.screenshot);
    engine::logPrint(engine::LogPriority::Info, kTag, "ran %u frames", frame);
    if (mMonkey) {
        printMonkeySummary(frame);
        monkeyOk = monkeyOk && playedEnough();
    }

    director->reset();
    engine::TouchDispatcher::shared().removeAllListeners();
    engine::KeypadDispatcher::shared().removeAllListeners();
    engine::AutoreleasePool::shared().drain();
    closeSurface();
    if (!monkeyOk) return kMonkeyFailed;
    return shotOk ? 0 : 1;
}

void DesktopRunner::handleWindowEvents() {
    using Kind = engine::PlatformEvent::Kind;
    engine::PlatformEvent event;
    while (engine::SdlBackend::shared().pollEvent(event)) {
        switch (event.kind) {
            case Kind::Quit: mQuit = true; break;
            case Kind::PointerDown: touch(kBegin, event.x, event.y); break;
            case Kind::PointerMove: touch(kMove, event.x, event.y); break;
            case Kind::PointerUp: touch(kEnd, event.x, event.y); break;
            case Kind::Wheel: mHost.onWheel(event.x, event.y, event.wheel); break;
            case Kind::KeyDown:
                engine::KeypadDispatcher::shared().dispatchKey(event.keyCode, engine::kKeyStatePressed);
                break;
            case Kind::KeyUp:
                engine::KeypadDispatcher::shared().dispatchKey(event.keyCode, engine::kKeyStateReleased);
                break;
            case Kind::FocusGained: mHost.onWindowFocusChanged(true); break;
            case Kind::FocusLost:
                // A touch cannot outlive the window's focus on a device either.
                if (mTouching) touch(kCancel, event.x, event.y);
                mHost.onWindowFocusChanged(false);
                break;
            case Kind::Minimized: minimise(); break;
            case Kind::Restored: restore(); break;
            case Kind::Resized:
                engine::Director::getInstance()->getOpenGLView()->setFrameSize(static_cast<float>(event.width),
                                                                               static_cast<float>(event.height));
                break;
        }
    }
}

void DesktopRunner::touch(int phase, float x, float y) {
    // A press on a view the host lays over the game never reaches the game.
    static const PointerPhase kPhases[] = {PointerPhase::Down, PointerPhase::Move, PointerPhase::Up,
                                           PointerPhase::Cancel};
    if (phase == kBegin && !mTouching) mHostPointer = mHost.onPointer(kPhases[phase], x, y);
    if (mHostPointer) {
        if (phase != kBegin) mHost.onPointer(kPhases[phase], x, y);
        if (phase == kEnd || phase == kCancel) mHostPointer = false;
        return;
    }
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const int ids[1] = {kTouchId};
    const float xs[1] = {x};
    const float ys[1] = {y};
    switch (phase) {
        case kBegin:
            if (mTouching) view->handleTouchesEnd(1, ids, xs, ys);
            view->handleTouchesBegin(1, ids, xs, ys);
            mTouching = true;
            break;
        case kMove:
            // The mouse moves without a button too; a finger does not.
            if (mTouching) view->handleTouchesMove(1, ids, xs, ys);
            break;
        case kEnd:
            if (mTouching) view->handleTouchesEnd(1, ids, xs, ys);
            mTouching = false;
            break;
        case kCancel:
            if (mTouching) view->handleTouchesCancel(1, ids, xs, ys);
            mTouching = false;
            break;
    }
}

void DesktopRunner::minimise() {
    if (mMinimised) return;
    mMinimised = true;
    mHost.application().applicationDidEnterBackground();
}

void DesktopRunner::restore() {
    // A window is also restored from being maximised; only a minimised one
    // comes back to the foreground.
    if (!mMinimised) return;
    mMinimised = false;
    mHost.application().applicationWillEnterForeground();
}

void DesktopRunner::loseContext() {
    const engine::Size size = surfaceSize();
    bool remade = true;
    if (mRenderer == Renderer::Gles2 && mOptions.headless) {
        mOffscreenGl.destroy();
        remade = mOffscreenGl.create(mOptions.width, mOptions.height);
    } else if (mRenderer == Renderer::Gles2) {
        remade = engine::SdlBackend::shared().recreateGlContext();
    }
    // SDL's renderer has no context to lose; its textures are made again all
    // the same.
    if (!remade) {
        engine::logPrint(engine::LogPriority::Error, kTag, "no new drawing context; stopping");
        mQuit = true;
        return;
    }
    engine::logPrint(engine::LogPriority::Info, kTag, "drawing context lost and made anew");
    mHost.onDrawingContextRecreated(static_cast<int>(size.width), static_cast<int>(size.height));
}

void DesktopRunner::playScript(unsigned frame) {
    for (; mNextStep < mScript.steps.size() && mScript.steps[mNextStep].frame == frame; ++mNextStep)
        play(mScript.steps[mNextStep]);
}

void DesktopRunner::play(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
        case Kind::Down: touch(kBegin, step.x, step.y); break;
        case Kind::Move: touch(kMove, step.x, step.y); break;
        case Kind::Up: touch(kEnd, step.x, step.y); break;
        case Kind::Press: engine::KeypadDispatcher::shared().dispatchKey(step.code, engine::kKeyStatePressed); break;
        case Kind::Release: engine::KeypadDispatcher::shared().dispatchKey(step.code, engine::kKeyStateReleased); break;
        case Kind::Focus: mHost.onWindowFocusChanged(step.code != 0); break;
        case Kind::Minimise: minimise(); break;
        case Kind::Restore: restore(); break;
        case Kind::LoseContext: loseContext(); break;
        case Kind::Screenshot: screenshot(step.path); break;
        case Kind::Wheel: mHost.onWheel(step.x, step.y, static_cast<float>(step.code)); break;
        case Kind::Hint: playHint(step.code != 0); break;
    }
}

void DesktopRunner::playHint(bool press) {
    if (!press) {
        if (mHinting) touch(kEnd, mHintAt.x, mHintAt.y);
        mHinting = false;
        return;
    }
    MonkeyWatch* watch = mHost.watch();
    mHinting = watch && watch->hint(true, mHintAt);
    if (mHinting)
        touch(kBegin, mHintAt.x, mHintAt.y);
    else
        engine::logPrint(engine::LogPriority::Info, kTag, "hint: no move to play");
}

void DesktopRunner::startMonkey(long frames) {
    const engine::Size view = surfaceSize();
    mMonkey = std::make_unique<Monkey>(static_cast<uint64_t>(mOptions.monkey), mOptions.handset, view);
    const long warmUp = frames < 0 ? kWarmUpFrames : std::min(kWarmUpFrames, frames / 4);
    mMeter = std::make_unique<SoakMeter>(static_cast<unsigned>(warmUp));
}

void DesktopRunner::playMonkey(unsigned frame) {
    using Kind = ScriptStep::Kind;
    MonkeyWatch* watch = mHost.watch();
    mView.targets.clear();
    mView.moment = PlayMoment::Elsewhere;
    mView.hint = nullptr;
    if (watch) {
        watch->targets(mView.targets);
        mView.moment = watch->moment();
        mView.hint = [watch](bool strong, engine::Vec2& at) { return watch->hint(strong, at); };
    }
    mMonkeySteps.clear();
    mMonkey->stepsFor(frame, mView, mMonkeySteps);
    for (const ScriptStep& step : mMonkeySteps) {
        if (watch && step.kind == Kind::Down && watch->pressEndsProgram(step.x, step.y)) continue;
        // Back acts on its press, the focused button on Enter's release.
        if (watch && (step.kind == Kind::Press || step.kind == Kind::Release) && watch->keyEndsProgram(step.code))
            continue;
        play(step);
    }
}

bool DesktopRunner::watchMonkey(unsigned frame) {
    std::string broken;
    MonkeyWatch* watch = mHost.watch();
    bool ok = !watch || watch->check(frame, broken);
    if (ok) ok = mMeter->measure(frame, RunnerBackend::shared().effectsStarted(), broken);
    if (ok) {
        if (watch && watch->counts().levelsStarted > 0) mMeter->markBoardShown(frame);
        if (watch && watch->firstLevelOver()) mMeter->markFirstLevel();
        return true;
    }
    std::fprintf(stderr, "monkey: seed %ld broke a rule at frame %u: %s\n", mOptions.monkey, frame, broken.c_str());
    return false;
}

bool DesktopRunner::playedEnough() const {
    MonkeyWatch* watch = mHost.watch();
    const PlayCounts counts = watch ? watch->counts() : PlayCounts();
    bool enough = true;
    // A soak that never finishes a level never tests a level's end.
    if (counts.levelsWon < mOptions.minWon) {
        std::fprintf(stderr, "monkey: seed %ld won %ld levels, fewer than %d\n", mOptions.monkey, counts.levelsWon,
                     mOptions.minWon);
        enough = false;
    }
    if (counts.levelsLost < mOptions.minLost) {
        std::fprintf(stderr, "monkey: seed %ld lost %ld levels, fewer than %d\n", mOptions.monkey, counts.levelsLost,
                     mOptions.minLost);
        enough = false;
    }
    return enough;
}

void DesktopRunner::printMonkeySummary(unsigned frames) const {
    MonkeyWatch* watch = mHost.watch();
    const PlayCounts counts = watch ? watch->counts() : PlayCounts();
    const double gameSeconds = engine::Director::getInstance()->getTotalFrames() / 60.0;
    std::fputs(mMeter->summary(frames, counts, gameSeconds).c_str(), stdout);
    std::fflush(stdout);
}

bool DesktopRunner::screenshot(const std::string& path) {
    if (!RunnerBackend::shared().saveScreenshot(path)) return false;
    engine::logPrint(engine::LogPriority::Info, kTag, "wrote %s", path.c_str());
    return true;
}

}  // namespace desktop
