#include "engine/backend/QuadGeometry.h"

namespace engine {

namespace {
int rounded(float value) { return static_cast<int>(std::lround(value)); }
}  // namespace

void PixelMapping::set(Size designSize, Rect viewport, int targetHeight) {
    mViewport = viewport;
    mTargetHeight = targetHeight;
    mScaleX = designSize.width > 0 ? viewport.size.width / designSize.width : 1;
    mScaleY = designSize.height > 0 ? viewport.size.height / designSize.height : 1;
    mDesignArea = clipToPixels(Rect(0, 0, designSize.width, designSize.height));
}

PixelRect PixelMapping::clipToPixels(const Rect& clip) const {
    Vec2 topLeft = toPixels(Vec2(clip.getMinX(), clip.getMaxY()));
    Vec2 bottomRight = toPixels(Vec2(clip.getMaxX(), clip.getMinY()));
    PixelRect rect;
    rect.x = rounded(topLeft.x);
    rect.y = rounded(topLeft.y);
    rect.w = rounded(bottomRight.x) - rect.x;
    rect.h = rounded(bottomRight.y) - rect.y;
    return rect;
}

void textureCorners(const QuadCommand& quad, Size size, Vec2 uv[4]) {
    Rect source = quad.source;
    if (source.size.width <= 0 || source.size.height <= 0) source = Rect(0, 0, size.width, size.height);
    float u0 = source.getMinX() / size.width, u1 = source.getMaxX() / size.width;
    float v0 = source.getMinY() / size.height, v1 = source.getMaxY() / size.height;
    if (quad.sourceRotated) {
        uv[0] = Vec2(u0, v0);
        uv[1] = Vec2(u0, v1);
        uv[2] = Vec2(u1, v0);
        uv[3] = Vec2(u1, v1);
    } else {
        uv[0] = Vec2(u0, v1);
        uv[1] = Vec2(u1, v1);
        uv[2] = Vec2(u0, v0);
        uv[3] = Vec2(u1, v0);
    }
}

bool repeatedTileRange(const QuadCommand& quad, Size size, int& firstColumn, int& lastColumn, int& firstRow,
                       int& lastRow) {
    const Rect& source = quad.source;
    if (quad.sourceRotated || size.width <= 0 || size.height <= 0 || source.size.width <= 0 || source.size.height <= 0)
        return false;
    firstColumn = static_cast<int>(std::floor(source.getMinX() / size.width));
    lastColumn = static_cast<int>(std::ceil(source.getMaxX() / size.width)) - 1;
    firstRow = static_cast<int>(std::floor(source.getMinY() / size.height));
    lastRow = static_cast<int>(std::ceil(source.getMaxY() / size.height)) - 1;
    return !(firstColumn == lastColumn && firstRow == lastRow && firstColumn == 0 && firstRow == 0);
}

// One copy, cut from the whole quad by the share of the source it shows
// (x from the left, y from the top).
QuadCommand repeatedTile(const QuadCommand& quad, Size size, int column, int row, bool& empty) {
    const Rect& source = quad.source;
    auto corner = [&](float fx, float fy) {
        Vec2 top = quad.corners[2] + (quad.corners[3] - quad.corners[2]) * fx;
        Vec2 bottom = quad.corners[0] + (quad.corners[1] - quad.corners[0]) * fx;
        return top + (bottom - top) * fy;
    };
    const float x0 = std::max(source.getMinX(), column * size.width);
    const float x1 = std::min(source.getMaxX(), (column + 1) * size.width);
    const float y0 = std::max(source.getMinY(), row * size.height);
    const float y1 = std::min(source.getMaxY(), (row + 1) * size.height);
    QuadCommand tile = quad;
    empty = x1 <= x0 || y1 <= y0;
    if (empty) return tile;
    tile.source = Rect(x0 - column * size.width, y0 - row * size.height, x1 - x0, y1 - y0);
    const float fx0 = (x0 - source.getMinX()) / source.size.width;
    const float fx1 = (x1 - source.getMinX()) / source.size.width;
    const float fy0 = (y0 - source.getMinY()) / source.size.height;
    const float fy1 = (y1 - source.getMinY()) / source.size.height;
    tile.corners[0] = corner(fx0, fy1);
    tile.corners[1] = corner(fx1, fy1);
    tile.corners[2] = corner(fx0, fy0);
    tile.corners[3] = corner(fx1, fy0);
    return tile;
}

}  // namespace engine
