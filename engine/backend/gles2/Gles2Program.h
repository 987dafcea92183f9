// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: the shader program.

#pragma once

namespace engine {

// The one shader program the backend draws with, and its vertex and index
// buffers, made in the current context.
struct Gles2Program {
    unsigned name = 0;
    int position = -1;
    int texCoord = -1;
    int colour = -1;
    int targetSize = -1;
    int sampler = -1;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;

    // False (and a log line) when a shader does not compile or link.
    bool build();
    // Deletes the program and its buffers, in the context that made them.
    void destroy();
};

// Quads in one draw call at most; their indices fit 16 bits.
constexpr int kMaxBatchQuads = 16384;

}  // namespace engine
