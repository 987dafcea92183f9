// Cost of one off-screen SDL frame of a busy scene: 300 sheet sprites, some
// mirrored, 10 animated and 10 moving; and reading a frame back for a
// screenshot.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Animate.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

using namespace engine;

constexpr int kSprites = 300;
constexpr int kAnimated = 10;
constexpr int kMoving = 10;

std::string assetRoot() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../assets";
}

Scene* buildScene() {
    Director* director = Director::getInstance();
    director->reset();
    director->getOpenGLView()->setFrameSize(1280, 720);
    director->getOpenGLView()->setDesignResolutionSize(1280, 720, ResolutionPolicy::ShowAll);
    FileUtils::shared().setSearchPaths({assetRoot()});
    if (!SpriteFrameCache::shared().addSpriteFramesWithFile("demo/demo_sheet.plist")) return nullptr;

    std::vector<SpriteFrame*> spin;
    for (int i = 0; i < 8; ++i)
        spin.push_back(SpriteFrameCache::shared().getSpriteFrameByName("spin_" + std::to_string(i) + ".png"));
    Animation* animation = Animation::createWithSpriteFrames(spin, 0.08f, 1);
    const char* tiles[] = {"tile_v.png", "tile_p.png", "tile_o.png", "tile_b.png", "tile_g.png", "tile_y.png"};

    Scene* scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(tiles[i % 6]);
        if (!sprite) return nullptr;
        sprite->setPosition(20.0f + (i % 30) * 42, 30.0f + (i / 30) * 66);
        sprite->setScale(i % 7 == 0 ? -0.7f : 0.7f);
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
    for (auto _ : state) director->mainLoop();
    state.counters["sprites"] = kSprites;
    state.counters["actions"] = kAnimated + kMoving;
    director->reset();
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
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
    Director::getInstance()->reset();
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
    sdl.close();
}
BENCHMARK(BM_SdlFrameReadback)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
