#pragma once

#include "engine/core/Types.h"

namespace engine {

// One finger (or the mouse) in design coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

}  // namespace engine
