// Cost of one headless frame of a busy scene, and proof that a running scene
// allocates nothing per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/render/Animate.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {
long gAllocations = 0;
}

// GCC pairs the replaced operators with their callers and mistakes free()
// here for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace engine;

constexpr int kSprites = 300;
constexpr int kAnimated = 10;
constexpr int kMoving = 10;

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

// 300 sprites on a 16 x 16 grid of frames from one sheet picture; 10 of them
// loop a four-frame animation and 10 move back and forth for ever.
Scene* buildScene() {
    Director* director = Director::getInstance();
    director->reset();
    director->getOpenGLView()->setFrameSize(1280, 720);
    director->getOpenGLView()->setDesignResolutionSize(1280, 720, ResolutionPolicy::ShowAll);

    Texture2D* texture = TextureCache::shared().addImage(writePictureHeader());
    if (!texture) return nullptr;
    SpriteFrame* frames[4];
    for (int i = 0; i < 4; ++i) {
        frames[i] = SpriteFrame::create(texture, Rect(i * 32.0f, 0, 32, 32));
        SpriteFrameCache::shared().addSpriteFrame(frames[i], "bench" + std::to_string(i));
    }
    Animation* animation = Animation::createWithSpriteFrames(
        {frames[0], frames[1], frames[2], frames[3]}, 0.1f, 1);

    Scene* scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrame(frames[i % 4]);
        sprite->setPosition(20.0f + (i % 30) * 40, 20.0f + (i / 30) * 60);
        sprite->setScale(i % 7 == 0 ? -1.0f : 1.0f);
        scene->addChild(sprite, i % 3);
        if (i < kAnimated) {
            sprite->runAction(RepeatForever::create(Animate::create(animation)));
        } else if (i < kAnimated + kMoving) {
            sprite->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(0.5f, Vec2(-30, 0)))));
        }
    }
    director->runWithScene(scene);
    return scene;
}

void BM_HeadlessFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    if (!buildScene()) {
        state.SkipWithError("no picture");
        return;
    }
    // Past the scene switch and a few laps of every action.
    for (int i = 0; i < 240; ++i) director->mainLoop();

    long allocationsBefore = gAllocations;
    for (auto _ : state) director->mainLoop();
    long allocations = gAllocations - allocationsBefore;

    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["quads/frame"] = static_cast<double>(HeadlessBackend::shared().lastFrame().size());
    state.counters["actions"] = kAnimated + kMoving;
    director->reset();
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace

BENCHMARK_MAIN();
