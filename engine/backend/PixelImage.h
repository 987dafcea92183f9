#pragma once

#include <vector>

#include "engine/core/Types.h"

namespace engine {

// Pixels read back from a frame or a picture, rows from the top, RGBA.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Color4B> pixels;
    Color4B at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace engine
