#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/Value.h"
#include "game/board/CBoardSettings.h"

// The game's settings file: board shape, lock range, move limit, and the
// level number shown for each puzzle. Whatever is missing is logged and
// left at its default.
class CTintpoolConfig {
public:
    static constexpr const char* kPath = "Raw/Generic/tpconfig.xml";

    // Fills `settings` from "General" (the colour range is always 1 to 6),
    // `maxLevels` from "MaxLevels" (0 when missing or negative) and
    // `levels` with one level number per puzzle from "Levels" (1 where an
    // entry is missing or not above 0).
    static void Read(const engine::ValueMap& root, CBoardSettings* settings, int32_t& maxLevels,
                     std::vector<int32_t>& levels);
};
