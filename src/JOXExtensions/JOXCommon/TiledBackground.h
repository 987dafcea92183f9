#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A picture repeated over the whole design area behind a screen's nodes,
// added to `parent` at `depth`; null, logged, when the picture is missing.
engine::Sprite* AttachTiledBackground(engine::Node* parent, const char* picture, int depth);
