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
    glUseProgram(mProgram);
    glUniform2f(mTargetSizeUniform, static_cast<float>(mTargetWidth), static_cast<float>(mTargetHeight));
    glUniform1i(mSamplerUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    // A fresh store each frame, so the driver need not wait for the last
    // frame's draws before the first batch is written.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxBatchQuads * 4 * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    mVertexOffset = 0;
    glEnableVertexAttribArray(static_cast<GLuint>(mPositionAttribute));
    glEnableVertexAttribArray(static_cast<GLuint>(mTexCoordAttribute));
    glEnableVertexAttribArray(static_cast<GLuint>(mColourAttribute));
    mBatch.clear();
    mBatchTexture = 0;
    mBatchClip = inside;
    mInFrame = true;
}

void Gles2Backend::drawQuad(const QuadCommand& quad) {
    if (!mInFrame) return;
    unsigned texture = mWhiteTexture;
    Size size(1, 1);
    if (quad.texture != 0) {
        auto found = mTextures.find(quad.texture);
        // A picture that did not become a texture is not drawn.
        if (found == mTextures.end() || !found->second.glName) return;
        texture = found->second.glName;
        size = found->second.size;
        if (found->second.repeatWrap &&
            forEachRepeatedTile(quad, size, [this](const QuadCommand& tile) { drawQuad(tile); }))
            return;
    }
    const PixelRect clip = mMapping.clipOf(quad);
    if (clip.empty()) return;
    if (texture != mBatchTexture || clip != mBatchClip ||
        mBatch.size() + 4 > static_cast<size_t>(kMaxBatchQuads) * 4) {
        flushBatch();
        mBatchTexture = texture;
        mBatchClip = clip;
    }
    appendQuad(quad, size);
}

void Gles2Backend::appendQuad(const QuadCommand& quad, Size size) {
    Vec2 uv[4];
    textureCorners(quad, size, uv);
    const Color4B& c = quad.color;
    // Corners snap to whole pixels, as the SDL backend places them, so
    // nine-slice cells and board tiles meet without seams.
    for (int i = 0; i < 4; ++i) {
        Vec2 p = mMapping.toPixels(quad.corners[i]);
        mBatch.push_back(Vertex{std::round(p.x), std::round(p.y), uv[i].x, uv[i].y, c.r, c.g, c.b, c.a});
    }
}

void Gles2Backend::flushBatch() {
    if (mBatch.empty() || !mInFrame) {
        mBatch.clear();
        return;
    }
    const size_t bytes = mBatch.size() * sizeof(Vertex);
    const size_t capacity = static_cast<size_t>(kMaxBatchQuads) * 4 * sizeof(Vertex);
    if (mVertexOffset + bytes > capacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        mVertexOffset = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(mVertexOffset), static_cast<GLsizeiptr>(bytes),
                    mBatch.data());
    // The batch's vertices start at the offset: the attributes point there.
    const auto attribute = [this](int location, int size, GLenum type, bool normalised, size_t offset) {
        glVertexAttribPointer(static_cast<GLuint>(location), size, type, normalised ? GL_TRUE : GL_FALSE,
                              sizeof(Vertex), reinterpret_cast<const void*>(mVertexOffset + offset));
    };
    attribute(mPositionAttribute, 2, GL_FLOAT, false, offsetof(Vertex, x));
    attribute(mTexCoordAttribute, 2, GL_FLOAT, false, offsetof(Vertex, u));
    attribute(mColourAttribute, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, r));
    glBindTexture(GL_TEXTURE_2D, mBatchTexture);
    glScissor(mBatchClip.x, mTargetHeight - mBatchClip.y - mBatchClip.h, mBatchClip.w, mBatchClip.h);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mBatch.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++mStats.drawCalls;
    mVertexOffset += bytes;
    mBatch.clear();
    checkGlErrors("drawing a batch");
}

void Gles2Backend::endFrame() {
    if (!mInFrame) return;
    flushBatch();
    glDisable(GL_SCISSOR_TEST);
    mInFrame = false;
    mHasFrame = true;
    mLastStats = mStats;
}

}  // namespace engine
