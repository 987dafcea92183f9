// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: quads batched per texture and clip.

#include "engine/backend/gles2/QuadBatches.h"

#include <algorithm>

#include "engine/backend/gles2/Gles2Program.h"

namespace engine {

namespace {
// Past this many batches a quad looks no further back; it starts a new one.
constexpr size_t kBatchesLookedAt = 64;
}  // namespace

bool QuadBatches::add(unsigned texture, const PixelRect& clip, const Gles2Vertex (&corners)[4]) {
    if (mQuads >= static_cast<size_t>(kMaxBatchQuads)) return false;
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Gles2Vertex& corner : corners) {
        box.x0 = std::min(box.x0, corner.x);
        box.y0 = std::min(box.y0, corner.y);
        box.x1 = std::max(box.x1, corner.x);
        box.y1 = std::max(box.y1, corner.y);
    }
    box.x0 = std::max(box.x0, static_cast<float>(clip.x));
    box.y0 = std::max(box.y0, static_cast<float>(clip.y));
    box.x1 = std::min(box.x1, static_cast<float>(clip.x + clip.w));
    box.y1 = std::min(box.y1, static_cast<float>(clip.y + clip.h));

    // The latest batch of this texture and clip that no later batch's quad
    // covers any part of; a batch in the way ends the search.
    Entry* into = nullptr;
    const size_t oldest = mUsed > kBatchesLookedAt ? mUsed - kBatchesLookedAt : 0;
    for (size_t i = mUsed; i-- > oldest;) {
        Entry& entry = mBatches[i];
        if (entry.batch.texture == texture && entry.batch.clip == clip) {
            into = &entry;
            break;
        }
        if (std::any_of(entry.boxes.begin(), entry.boxes.end(), [&](const Box& other) { return other.overlaps(box); }))
            break;
    }
    if (!into) {
        if (mUsed == mBatches.size()) mBatches.emplace_back();
        into = &mBatches[mUsed++];
        into->batch.texture = texture;
        into->batch.clip = clip;
    }
    into->batch.vertices.insert(into->batch.vertices.end(), std::begin(corners), std::end(corners));
    into->boxes.push_back(box);
    ++mQuads;
    return true;
}

void QuadBatches::clear() {
    for (size_t i = 0; i < mUsed; ++i) {
        mBatches[i].batch.vertices.clear();
        mBatches[i].boxes.clear();
    }
    mUsed = 0;
    mQuads = 0;
}

}  // namespace engine
