#pragma once

#include "engine/core/Types.h"

namespace engine {

class Backend;

// State handed down the tree while a frame is drawn.
struct DrawContext {
    Backend* backend = nullptr;
    bool clipped = false;
    Rect clip;  // design coordinates, when clipped
};

}  // namespace engine
