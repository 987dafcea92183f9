// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: frames and quads.

#include <GLES2/gl2.h>

#include <cmath>
#include <cstddef>

#include "engine/backend/gles2/Gles2Backend.h"
#include "engine/backend/gles2/Gles2Program.h"

namespace engine {

void Gles2Backend::beginFrame(Size designSize, Rect viewport, Color4B clearColor) {
    mInFrame = false;
    if (!ensureGlState()) return;
    // The view centres the viewport on the surface, so the surface is the
    // viewport and its margins twice over.
    mTargetWidth = static_cast<int>(std::lround(viewport.size.width + 2 * viewport.origin.x));
    mTargetHeight = static_cast<int>(std::lround(viewport.size.height + 2 * viewport.origin.y));
    if (mTargetWidth <= 0 || mTargetHeight <= 0) return;
    mMapping.set(designSize, viewport, mTargetHeight);
    mStats = FrameStats();

    glViewport(0, 0, mTargetWidth, mTargetHeight);
    // Black letterbox bars around the design area, the clear colour inside.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const PixelRect& inside = mMapping.designArea();
    glEnable(GL_SCISSOR_TEST);
    glScissor(inside.x, mTargetHeight - inside.y - inside.h, inside.w, inside.h);
    glClearColor(clearColor.r / 255.0f, clearColor.g / 255.0f, clearColor.b / 255.0f, clearColor.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha, as the SDL renderer blends.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(mProgram.name);
    glUniform2f(mProgram.targetSize, static_cast<float>(mTargetWidth), static_cast<float>(mTargetHeight));
    glUniform1i(mProgram.sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, mProgram.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mProgram.indexBuffer);
    glEnableVertexAttribArray(static_cast<GLuint>(mProgram.position));
    glEnableVertexAttribArray(static_cast<GLuint>(mProgram.texCoord));
    glEnableVertexAttribArray(static_cast<GLuint>(mProgram.colour));
    mBatches.clear();
    mInFrame = true;
}

void Gles2Backend::drawQuad(const QuadCommand& quad) {
    if (!mInFrame) return;
    unsigned texture = mWhiteTexture;
    Size size(1, 1);
    const Texture* picture = nullptr;
    if (quad.texture != 0) {
        auto found = mTextures.find(quad.texture);
        // A picture that did not become a texture is not drawn.
        if (found == mTextures.end() || !found->second.glName) return;
        picture = &found->second;
        texture = picture->glName;
        size = picture->size;
        if (found->second.repeatWrap &&
            forEachRepeatedTile(quad, size, [this](const QuadCommand& tile) { drawQuad(tile); }))
            return;
    }
    const PixelRect clip = mMapping.clipOf(quad);
    if (clip.empty()) return;

    Vec2 uv[4];
    textureCorners(quad, size, uv);
    if (picture && picture->page >= 0) {
        // From the picture's own coordinates to its place on the page.
        const float side = static_cast<float>(mPages[static_cast<size_t>(picture->page)].layout.side());
        for (Vec2& corner : uv)
            corner = Vec2((picture->atlasX + corner.x * size.width) / side,
                          (picture->atlasY + corner.y * size.height) / side);
    }
    const Color4B& c = quad.color;
    // Corners snap to whole pixels, as the SDL backend places them, so
    // nine-slice cells and board tiles meet without seams.
    Gles2Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = mMapping.toPixels(quad.corners[i]);
        corners[i] = Gles2Vertex{std::round(p.x), std::round(p.y), uv[i].x, uv[i].y, c.r, c.g, c.b, c.a};
    }
    if (mBatches.add(texture, clip, corners)) return;
    flushBatches();
    mBatches.add(texture, clip, corners);
}

void Gles2Backend::flushBatches() {
    if (!mInFrame || mBatches.empty()) {
        mBatches.clear();
        return;
    }
    // One fresh vertex store for the lot, so the driver need not wait for
    // earlier draws that still read the old one.
    const size_t capacity = static_cast<size_t>(kMaxBatchQuads) * 4 * sizeof(Gles2Vertex);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    size_t offset = 0;
    for (size_t i = 0; i < mBatches.size(); ++i) {
        const QuadBatches::Batch& batch = mBatches[i];
        const size_t bytes = batch.vertices.size() * sizeof(Gles2Vertex);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                        batch.vertices.data());
        const auto attribute = [offset](int location, int size, GLenum type, bool normalised, size_t field) {
            glVertexAttribPointer(static_cast<GLuint>(location), size, type, normalised ? GL_TRUE : GL_FALSE,
                                  sizeof(Gles2Vertex), reinterpret_cast<const void*>(offset + field));
        };
        attribute(mProgram.position, 2, GL_FLOAT, false, offsetof(Gles2Vertex, x));
        attribute(mProgram.texCoord, 2, GL_FLOAT, false, offsetof(Gles2Vertex, u));
        attribute(mProgram.colour, 4, GL_UNSIGNED_BYTE, true, offsetof(Gles2Vertex, r));
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glScissor(batch.clip.x, mTargetHeight - batch.clip.y - batch.clip.h, batch.clip.w, batch.clip.h);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        ++mStats.drawCalls;
        offset += bytes;
        checkGlErrors("drawing a batch");
    }
    mBatches.clear();
}

void Gles2Backend::endFrame() {
    if (!mInFrame) return;
    flushBatches();
    glDisable(GL_SCISSOR_TEST);
    mInFrame = false;
    mHasFrame = true;
    mLastStats = mStats;
}

void Gles2Backend::finish() {
    if (mGlReady) glFinish();
}

}  // namespace engine
