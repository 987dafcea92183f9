// Cost of one headless frame of a busy scene, and proof that a running scene
// allocates nothing per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "support/AllocationCounter.h"
#include "support/BusyScene.h"

namespace {

using namespace engine;

// The headless backend reads only a PNG's signature and header.
std::string writePictureHeader() {
    std::string path = "/tmp/engine_frame_bench_256x256.png";
    static const unsigned char kHeader[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                              'I',  'H', 'D', 'R', 0,    0,    1,    0,    0, 0, 1, 0};
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(kHeader, 1, sizeof kHeader, file);
        std::fclose(file);
    }
    return path;
}

// The sprites show four 32 x 32 frames of one sheet picture in turn, and the
// animation runs through the same four.
Scene* buildScene() {
    bench::resetDirector();
    Texture2D* texture = TextureCache::shared().addImage(writePictureHeader());
    if (!texture) return nullptr;
    SpriteFrame* frames[4];
    for (int i = 0; i < 4; ++i) {
        frames[i] = SpriteFrame::create(texture, Rect(i * 32.0f, 0, 32, 32));
        SpriteFrameCache::shared().addSpriteFrame(frames[i], "bench" + std::to_string(i));
    }
    Animation* animation = Animation::createWithSpriteFrames({frames[0], frames[1], frames[2], frames[3]}, 0.1f, 1);
    return bench::runBusyScene([&](int i) { return Sprite::createWithSpriteFrame(frames[i % 4]); }, animation,
                               {Vec2(20, 20), Vec2(40, 60), 1.0f});
}

void BM_HeadlessFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    if (!buildScene()) {
        state.SkipWithError("no picture");
        return;
    }
    // Past the scene switch and a few laps of every action.
    for (int i = 0; i < 240; ++i) director->mainLoop();

    bench::runCountingAllocations(state, "allocs/frame", [director] { director->mainLoop(); });
    state.counters["quads/frame"] = static_cast<double>(HeadlessBackend::shared().lastFrame().size());
    state.counters["actions"] = bench::kAnimated + bench::kMoving;
    bench::tearDownScene();
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace

BENCHMARK_MAIN();
