// Cost of one off-screen SDL frame of a busy scene: 300 sheet sprites, some
// mirrored, 10 animated and 10 moving; and reading a frame back for a
// screenshot.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/io/FileUtils.h"
#include "support/AllocationCounter.h"
#include "support/BusyScene.h"

namespace {

using namespace engine;

std::string assetRoot() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../assets";
}

// The sprites show the demo sheet's six tiles in turn; the animation is its
// eight-frame spin.
Scene* buildScene() {
    bench::resetDirector();
    FileUtils::shared().setSearchPaths({assetRoot()});
    if (!SpriteFrameCache::shared().addSpriteFramesWithFile("demo/demo_sheet.plist")) return nullptr;

    std::vector<SpriteFrame*> spin;
    for (int i = 0; i < 8; ++i)
        spin.push_back(SpriteFrameCache::shared().getSpriteFrameByName("spin_" + std::to_string(i) + ".png"));
    Animation* animation = Animation::createWithSpriteFrames(spin, 0.08f, 1);
    const char* tiles[] = {"tile_v.png", "tile_p.png", "tile_o.png", "tile_b.png", "tile_g.png", "tile_y.png"};
    return bench::runBusyScene([&](int i) { return Sprite::createWithSpriteFrameName(tiles[i % 6]); }, animation,
                               {Vec2(20, 30), Vec2(42, 66), 0.7f});
}

void BM_SdlOffscreenFrame(benchmark::State& state) {
    SdlBackend& sdl = SdlBackend::shared();
    if (!sdl.open(1280, 720, true, "bench")) {
        state.SkipWithError("no SDL surface");
        return;
    }
    Director* director = Director::getInstance();
    if (!buildScene()) {
        state.SkipWithError("no demo sheet");
        sdl.close();
        return;
    }
    for (int i = 0; i < 60; ++i) director->mainLoop();
    bench::runCountingAllocations(state, "allocs/frame", [director] { director->mainLoop(); });
    state.counters["sprites"] = bench::kSprites;
    state.counters["actions"] = bench::kAnimated + bench::kMoving;
    bench::tearDownScene();
    sdl.close();
}
BENCHMARK(BM_SdlOffscreenFrame)->Unit(benchmark::kMillisecond);

void BM_SdlFrameReadback(benchmark::State& state) {
    SdlBackend& sdl = SdlBackend::shared();
    if (!sdl.open(1280, 720, true, "bench") || !buildScene()) {
        state.SkipWithError("no SDL surface or demo sheet");
        sdl.close();
        return;
    }
    Director::getInstance()->mainLoop();
    PixelImage image;
    for (auto _ : state) benchmark::DoNotOptimize(sdl.readFrame(image));
    bench::tearDownScene();
    sdl.close();
}
BENCHMARK(BM_SdlFrameReadback)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
