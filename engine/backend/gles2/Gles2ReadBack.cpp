// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: reading a frame back.

#include <GLES2/gl2.h>

#include <cstring>

#include "engine/backend/gles2/Gles2Backend.h"
#include "engine/backend/gles2/PngFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const char* const kTag = "Gles2Backend";
}  // namespace

// The finished frame stays in the framebuffer until the host presents it,
// so it is read from there.
bool Gles2Backend::readFrame(PixelImage& image) {
    if (!mHasFrame || !mGlReady) {
        logPrint(LogPriority::Error, kTag, "no finished frame to read");
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(mTargetWidth) * 4;
    mReadBuffer.resize(rowBytes * mTargetHeight);
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mTargetWidth, mTargetHeight, GL_RGBA, GL_UNSIGNED_BYTE, mReadBuffer.data());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        logPrint(LogPriority::Error, kTag, "cannot read the frame: GL error 0x%04x", error);
        return false;
    }
    image.width = mTargetWidth;
    image.height = mTargetHeight;
    image.pixels.resize(static_cast<size_t>(mTargetWidth) * mTargetHeight);
    // GL's rows run from the bottom.
    for (int y = 0; y < mTargetHeight; ++y)
        std::memcpy(&image.pixels[static_cast<size_t>(y) * mTargetWidth],
                    &mReadBuffer[static_cast<size_t>(mTargetHeight - 1 - y) * rowBytes], rowBytes);
    // The screen has no transparency.
    for (Color4B& pixel : image.pixels) pixel.a = 255;
    return true;
}

bool Gles2Backend::saveScreenshot(const std::string& path) {
    PixelImage image;
    if (!readFrame(image)) return false;
    std::string error;
    if (png::writeFile(path, image, error)) return true;
    logPrint(LogPriority::Error, kTag, "cannot write %s: %s", path.c_str(), error.c_str());
    return false;
}

}  // namespace engine
