// Compares two screenshots of the same run drawn by different renderers:
//   screenshot_compare A.png B.png TOLERANCE SHARE
// A pixel of either picture matches when a pixel of the other at the same
// place or one pixel off is within TOLERANCE on every colour channel: the
// two rasterisers may round an edge or a glyph's outline to the
// neighbouring pixel. At most SHARE (a fraction of the frame) may go
// without a match, far less than a missing label, a moved sprite or a
// wrong colour leaves.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/backend/gles2/Gles2Backend.h"

namespace {

int difference(const engine::Color4B& p, const engine::Color4B& q) {
    return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
}

// The pixels of a with no match in b; the largest of their closest
// differences in worst.
long unmatched(const engine::PixelImage& a, const engine::PixelImage& b, int tolerance, int& worst, int& firstX,
               int& firstY) {
    long count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            int closest = 255;
            for (int dy = -1; dy <= 1 && closest > tolerance; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= b.width || ny >= b.height) continue;
                    closest = std::min(closest, difference(a.at(x, y), b.at(nx, ny)));
                }
            if (closest <= tolerance) continue;
            if (count++ == 0) {
                firstX = x;
                firstY = y;
            }
            worst = std::max(worst, closest);
        }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: screenshot_compare A.png B.png TOLERANCE SHARE\n");
        return 2;
    }
    engine::PixelImage a, b;
    if (!engine::Gles2Backend::readImageFile(argv[1], a) || !engine::Gles2Backend::readImageFile(argv[2], b)) return 2;
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "sizes differ: %d x %d and %d x %d\n", a.width, a.height, b.width, b.height);
        return 1;
    }
    const int tolerance = std::atoi(argv[3]);
    const double share = std::atof(argv[4]);
    int worst = 0, x = 0, y = 0;
    long count = unmatched(a, b, tolerance, worst, x, y) + unmatched(b, a, tolerance, worst, x, y);
    long exact = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) exact += difference(a.pixels[i], b.pixels[i]) == 0;
    std::printf("%s / %s: %ld of %zu pixels the same; %ld without a match within %d a pixel around", argv[1], argv[2],
                exact, a.pixels.size(), count, tolerance);
    if (count > 0) std::printf(" (first at %d, %d; off by up to %d)", x, y, worst);
    std::printf("\n");
    return static_cast<double>(count) <= share * static_cast<double>(a.pixels.size()) ? 0 : 1;
}
