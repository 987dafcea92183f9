#pragma once

#include "engine/core/Backend.h"
#include "engine/core/DrawContext.h"
#include "engine/core/Types.h"

namespace engine {

// Places a rectangle of node space on the screen as one textured quad and
// hands it to the context's backend.
inline void drawTexturedRect(DrawContext& context, const AffineTransform& nodeToWorld, TextureId texture,
                             const Rect& source, bool sourceRotated, const Rect& local, Color4B color, int nodeTag) {
    if (!context.backend || texture == 0) return;
    QuadCommand quad;
    quad.texture = texture;
    quad.source = source;
    quad.sourceRotated = sourceRotated;
    quad.corners[0] = nodeToWorld.apply({local.getMinX(), local.getMinY()});
    quad.corners[1] = nodeToWorld.apply({local.getMaxX(), local.getMinY()});
    quad.corners[2] = nodeToWorld.apply({local.getMinX(), local.getMaxY()});
    quad.corners[3] = nodeToWorld.apply({local.getMaxX(), local.getMaxY()});
    quad.color = color;
    quad.clipped = context.clipped;
    quad.clip = context.clip;
    quad.nodeTag = nodeTag;
    context.backend->drawQuad(quad);
}

}  // namespace engine
