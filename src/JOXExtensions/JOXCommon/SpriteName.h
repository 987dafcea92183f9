#pragma once

#include <string>

namespace layout {

// A sprite name split into its frame name and the mirroring its suffix asks
// for: "_fliph" mirrors horizontally, otherwise "_flipv" vertically. The
// suffix is looked for anywhere but always taken off the end.
struct SpriteName {
    std::string frame;
    float scaleX = 1;
    float scaleY = 1;
};

SpriteName parseSpriteName(const std::string& name);

}  // namespace layout
