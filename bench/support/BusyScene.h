// The busy scene the frame benchmarks draw: 300 sprites on a grid 30 wide,
// some mirrored, in three depths; 10 of them loop an animation and 10 move
// back and forth for ever.
#pragma once

#include <functional>

#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/render/Animate.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace bench {

constexpr int kSprites = 300;
constexpr int kAnimated = 10;
constexpr int kMoving = 10;

struct SpriteGrid {
    engine::Vec2 origin;
    engine::Vec2 step;
    float scale;  // every seventh sprite is mirrored
};

// A fresh director on a 1280 x 720 window, design resolution alike.
inline engine::Director* resetDirector() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->getOpenGLView()->setFrameSize(1280, 720);
    director->getOpenGLView()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ShowAll);
    return director;
}

// Runs the scene with sprite(i) as the i-th sprite; null, with nothing run,
// when one cannot be made.
inline engine::Scene* runBusyScene(const std::function<engine::Sprite*(int)>& sprite, engine::Animation* animation,
                                   const SpriteGrid& grid) {
    using namespace engine;
    Scene* scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* made = sprite(i);
        if (!made) return nullptr;
        made->setPosition(grid.origin.x + (i % 30) * grid.step.x, grid.origin.y + (i / 30) * grid.step.y);
        made->setScale(i % 7 == 0 ? -grid.scale : grid.scale);
        scene->addChild(made, i % 3);
        if (i < kAnimated) {
            made->runAction(RepeatForever::create(Animate::create(animation)));
        } else if (i < kAnimated + kMoving) {
            made->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(0.5f, Vec2(-30, 0)))));
        }
    }
    Director::getInstance()->runWithScene(scene);
    return scene;
}

// Leaves no scene, frame or texture behind for the next benchmark.
inline void tearDownScene() {
    engine::Director::getInstance()->reset();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
}

}  // namespace bench
