// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: quads batched per texture and clip.

#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/QuadGeometry.h"

namespace engine {

// A corner as the shader takes it: target pixels, texture coordinates and
// the colour that multiplies the texel.
struct Gles2Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

// The quads of a frame, grouped into batches of one texture and one clip.
// A quad joins an earlier batch of its texture and clip when nothing drawn
// after that batch overlaps it, so a board whose cells alternate between
// two sprite sheets takes two draw calls, not one per cell, and the
// picture stays what drawing in order gives. The batches' storage is kept
// from frame to frame.
class QuadBatches {
public:
    struct Batch {
        unsigned texture = 0;
        PixelRect clip;
        std::vector<Gles2Vertex> vertices;  // four a quad
    };

    // False when the frame holds as many quads as one vertex buffer does:
    // the batches are drawn and cleared, then the quad added again.
    bool add(unsigned texture, const PixelRect& clip, const Gles2Vertex (&corners)[4]);
    size_t size() const { return mUsed; }
    bool empty() const { return mUsed == 0; }
    const Batch& operator[](size_t index) const { return mBatches[index].batch; }
    size_t quadCount() const { return mQuads; }
    void clear();

private:
    struct Box {
        float x0, y0, x1, y1;
        bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    struct Entry {
        Batch batch;
        std::vector<Box> boxes;  // each quad's bounds, clipped
    };

    std::vector<Entry> mBatches;
    size_t mUsed = 0;
    size_t mQuads = 0;
};

}  // namespace engine
