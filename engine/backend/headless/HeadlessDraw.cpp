// Headless backend, for tests and runs without a display: needs no library
// and no display; records every quad, text and sound, and shows and plays none.
// This file: frames and quads, recorded.

#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

void HeadlessBackend::beginFrame(Size, Rect, Color4B) { mFrame.clear(); }

void HeadlessBackend::drawQuad(const QuadCommand& quad) { mFrame.push_back(quad); }

void HeadlessBackend::endFrame() {
    // Swapping keeps both buffers' capacity, so steady frames do not allocate;
    // the next buffer grows with this one, or the first frame of a new size
    // would allocate again a frame later.
    mLastFrame.swap(mFrame);
    mFrame.reserve(mLastFrame.capacity());
    ++mFramesDrawn;
}

bool HeadlessBackend::saveScreenshot(const std::string&) { return false; }

}  // namespace engine
