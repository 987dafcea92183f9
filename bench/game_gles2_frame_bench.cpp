// The game's busiest steady frame drawn through OpenGL ES 2 (llvmpipe here)
// and through SDL's software renderer, side by side in one run: the board
// of 100 cells, the HUD, the six colour buttons of a seat with a handset,
// the focus pulsing on one of them and a flood running.
//
// Both backends load every picture and text, so one running game can be
// drawn by either; draw calls, texture uploads and allocations are counted
// per frame, and the GL frame's time is given as a share of SDL's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "desktop/RunnerOptions.h"
#include "desktop/RunnerProgram.h"
#include "engine/backend/gles2/Gles2Backend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "game/CTintpool.h"
#include "glcontext/OffscreenContext.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Pictures and text to both backends (their ids run in step), frames and
// their read-back to the one drawing, sound nowhere.
class BothBackends : public Backend {
public:
    Backend* drawing = &Gles2Backend::shared();
    bool inStep = true;

    TextureId loadTexture(const std::string& path) override {
        return same(Gles2Backend::shared().loadTexture(path), SdlBackend::shared().loadTexture(path));
    }
    Size textureSize(TextureId id) const override { return drawing->textureSize(id); }
    void setTextureParameters(TextureId id, bool linear, bool repeat) override {
        Gles2Backend::shared().setTextureParameters(id, linear, repeat);
        SdlBackend::shared().setTextureParameters(id, linear, repeat);
    }
    void releaseTexture(TextureId id) override {
        Gles2Backend::shared().releaseTexture(id);
        SdlBackend::shared().releaseTexture(id);
    }
    void rebuildDrawingState() override {}
    TextureId renderText(const std::string& text, const std::string& font, float size) override {
        return same(Gles2Backend::shared().renderText(text, font, size),
                    SdlBackend::shared().renderText(text, font, size));
    }
    Size measureText(const std::string& text, const std::string& font, float size) override {
        return drawing->measureText(text, font, size);
    }
    void beginFrame(Size design, Rect viewport, Color4B clear) override {
        drawing->beginFrame(design, viewport, clear);
    }
    void drawQuad(const QuadCommand& quad) override { drawing->drawQuad(quad); }
    void endFrame() override { drawing->endFrame(); }
    bool saveScreenshot(const std::string& path) override { return drawing->saveScreenshot(path); }
    SoundId playEffect(const std::string&, bool) override { return -1; }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    void showMessageBox(const std::string&, const std::string&) override {}

private:
    TextureId same(TextureId gl, TextureId sdl) {
        if (gl != sdl) inStep = false;
        return gl;
    }
};

BothBackends& both() {
    static BothBackends* instance = new BothBackends();
    return *instance;
}

std::string assetRoot() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../assets";
}

void tapView(float x, float y) {
    GLView* view = Director::getInstance()->getOpenGLView();
    const int ids[1] = {0};
    const float xs[1] = {x};
    const float ys[1] = {y};
    view->handleTouchesBegin(1, ids, xs, ys);
    view->handleTouchesEnd(1, ids, xs, ys);
}

void runFrames(int count) {
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop();
}

// The game on the sample content with a seat's handset, started as the
// desktop runner starts it, on the board of its first level with a move
// made; null when something on the way failed.
struct Game {
    glcontext::OffscreenContext context;
    std::unique_ptr<desktop::RunnerProgram> host;
    std::string error;

    bool start() {
        setLogSink([](const LogLine&) {});
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // No device override of the user's: the splash as the sample content has it.
        ::setenv("TINTPOOL_DEVICE_DIR", "/nonexistent-tintpool-bench", 1);
        if (!context.create(kWidth, kHeight)) return fail("no EGL context");
        if (!SdlBackend::shared().open(kWidth, kHeight, true, "bench")) return fail("no SDL surface");
        Gles2Backend::shared().rebuildDrawingState();
        Director::getInstance()->getOpenGLView()->setFrameSize(kWidth, kHeight);
        FileUtils::shared().setSearchPaths({assetRoot()});
        desktop::RunnerOptions options;
        options.handset = true;
        options.seed = 5;
        host = desktop::createGameHost(options);
        if (host->application().run() != 0) return fail("the game did not start");
        runFrames(300);  // splash and loading to the main menu
        KeypadDispatcher::shared().dispatchKey(23, kKeyStatePressed);
        KeypadDispatcher::shared().dispatchKey(23, kKeyStateReleased);
        runFrames(240);  // deal, shake and reveal
        if (!CTintpool::mTintpoolGame || CTintpool::mTintpoolGame->GetGameState() != CTintpool::STATE_PLAY)
            return fail("the board never took moves");
        if (!both().inStep) return fail("the backends' textures are out of step");
        return true;
    }

    // A move, so the flood's effect runs over the frames that follow.
    void move() {
        static const float cells[][2] = {{430, 90}, {370, 150}, {490, 90}, {430, 150}};
        static unsigned next = 0;
        const float* cell = cells[next++ % 4];
        tapView(cell[0], cell[1]);
        runFrames(2);
    }

    bool fail(const char* why) {
        error = why;
        return false;
    }
};

Game* game() {
    static Game* instance = [] {
        Game* started = new Game();
        started->start();
        return started;
    }();
    return instance;
}

double gMeanFrameMs[2] = {0, 0};

// One frame by the backend asked for; a flood runs through every lap of 30
// frames, started again outside the timing.
void BM_GameFrame(benchmark::State& state, bool gl) {
    Game* running = game();
    if (!running->error.empty()) {
        state.SkipWithError(running->error.c_str());
        return;
    }
    both().drawing = gl ? static_cast<Backend*>(&Gles2Backend::shared()) : &SdlBackend::shared();
    running->move();
    runFrames(5);
    Gles2Backend::shared().finish();  // nothing left over from before

    long allocations = 0, uploads = 0, drawCalls = 0, maxDrawCalls = 0;
    double seconds = 0;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            state.PauseTiming();
            running->move();
            state.ResumeTiming();
        }
        const long before = bench::gAllocations;
        const auto begin = std::chrono::steady_clock::now();
        Director::getInstance()->mainLoop();
        // Until the pixels are there: llvmpipe draws on its own threads.
        if (gl) Gles2Backend::shared().finish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        allocations += bench::gAllocations - before;
        if (gl) {
            const Gles2Backend::FrameStats& stats = Gles2Backend::shared().lastFrameStats();
            drawCalls += stats.drawCalls;
            maxDrawCalls = std::max<long>(maxDrawCalls, stats.drawCalls);
            uploads += stats.textureUploads;
        }
    }
    using benchmark::Counter;
    state.counters["allocs/frame"] = Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    if (gl) {
        state.counters["draws/frame"] = Counter(static_cast<double>(drawCalls), Counter::kAvgIterations);
        state.counters["draws/frame max"] = static_cast<double>(maxDrawCalls);
        state.counters["uploads/frame"] = Counter(static_cast<double>(uploads), Counter::kAvgIterations);
    }
    gMeanFrameMs[gl ? 0 : 1] = seconds * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_GameFrame, gles2_llvmpipe, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GameFrame, sdl_software, false)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gMeanFrameMs[0] > 0 && gMeanFrameMs[1] > 0)
        std::printf("game frame: GLES2 on llvmpipe %.3f ms, SDL software renderer %.3f ms; GLES2 / SDL = %.2f\n",
                    gMeanFrameMs[0], gMeanFrameMs[1], gMeanFrameMs[0] / gMeanFrameMs[1]);
    return 0;
}

namespace engine {
Backend& Backend::platform() { return both(); }
}  // namespace engine
