#pragma once

#include "engine/core/Node.h"

namespace engine {

// True when the node and every ancestor are visible.
inline bool isShownWithAncestors(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The node's content rectangle in world (design) coordinates.
inline Rect worldBoundingBox(const Node* node) {
    const Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

}  // namespace engine
