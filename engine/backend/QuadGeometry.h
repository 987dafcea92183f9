#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Backend.h"

// Geometry the drawing backends share: design coordinates to target
// pixels, clip rectangles, texture corners, and the copies of a repeating
// texture a quad spans.
namespace engine {

// Whole target pixels, origin top-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    bool operator!=(const PixelRect& o) const { return !(*this == o); }
    bool empty() const { return w <= 0 || h <= 0; }
    PixelRect intersection(const PixelRect& o) const {
        int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        return PixelRect{x0, y0, x1 - x0, y1 - y0};
    }
};

// The design resolution placed on a viewport of a target targetHeight
// pixels high.
class PixelMapping {
public:
    void set(Size designSize, Rect viewport, int targetHeight);
    Vec2 toPixels(Vec2 design) const {
        return Vec2(mViewport.origin.x + design.x * mScaleX,
                    static_cast<float>(mTargetHeight) - (mViewport.origin.y + design.y * mScaleY));
    }
    // Edges are rounded on their own so neighbouring clips neither overlap
    // nor leave a gap.
    PixelRect clipToPixels(const Rect& clip) const;
    // The design area's own pixels: the clip of everything drawn.
    const PixelRect& designArea() const { return mDesignArea; }
    // The clip a quad is drawn with; empty when nothing of it shows.
    PixelRect clipOf(const QuadCommand& quad) const {
        return quad.clipped ? mDesignArea.intersection(clipToPixels(quad.clip)) : mDesignArea;
    }

private:
    Rect mViewport;
    float mScaleX = 1;
    float mScaleY = 1;
    int mTargetHeight = 0;
    PixelRect mDesignArea;
};

// Texture coordinates (0..1, v from the top) of the quad's corners
// bottom-left, bottom-right, top-left, top-right. A rotated frame lies 90
// degrees clockwise in the texture: its top edge runs down the right side
// of the stored region. An empty source is the whole texture.
void textureCorners(const QuadCommand& quad, Size textureSize, Vec2 uv[4]);

// A quad whose source runs past a repeating texture of the given size, cut
// into one quad per copy of it, each handed to draw; false (nothing drawn)
// when it needs no tiling.
template <typename Draw>
bool forEachRepeatedTile(const QuadCommand& quad, Size size, Draw&& draw);

bool repeatedTileRange(const QuadCommand& quad, Size size, int& firstColumn, int& lastColumn, int& firstRow,
                       int& lastRow);
QuadCommand repeatedTile(const QuadCommand& quad, Size size, int column, int row, bool& empty);

template <typename Draw>
bool forEachRepeatedTile(const QuadCommand& quad, Size size, Draw&& draw) {
    int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    if (!repeatedTileRange(quad, size, firstColumn, lastColumn, firstRow, lastRow)) return false;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            bool empty = false;
            QuadCommand tile = repeatedTile(quad, size, column, row, empty);
            if (!empty) draw(tile);
        }
    return true;
}

}  // namespace engine
