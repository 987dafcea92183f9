#pragma once

#include "engine/core/Scene.h"

// Tag of a screen's layer inside its screen node (and of the game world's
// screen node itself).
constexpr int SceneLayerTag = 1;
// Depth of a screen's layer inside its screen node.
constexpr int kSceneLayerDepth = 1;

// A screen node holding one freshly set-up layer of the screen class under
// SceneLayerTag; null, with the layer discarded, when its set-up fails.
template <class ScreenLayer>
engine::Scene* MakeScreen() {
    ScreenLayer* layer = new ScreenLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    engine::Scene* screen = engine::Scene::create();
    if (screen) screen->addChild(layer, kSceneLayerDepth, SceneLayerTag);
    layer->release();
    return screen;
}
