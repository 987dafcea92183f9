#pragma once

#include <string>
#include <vector>

#include "RampCheck.h"

// Draws the ramp: each player's win rate per puzzle as a line, with the
// bounds the ramp is held to, as an SVG picture.
class RampChart {
public:
    RampChart(const RampBounds& bounds, const std::string& caption) : mBounds(bounds), mCaption(caption) {}
    virtual ~RampChart() = default;

    std::string Svg(const std::vector<PuzzleRates>& rates) const;

private:
    RampBounds mBounds;
    std::string mCaption;
};
