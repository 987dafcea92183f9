// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: PNG files through libpng.

#include "engine/backend/gles2/PngFile.h"

#include <png.h>

#include <cstring>

namespace engine {

// The simplified libpng interface reports failures in the image's message
// and never jumps out of our frames.
struct PngDecoder::State {
    png_image image;
};

PngDecoder::~PngDecoder() {
    if (mState) png_image_free(&mState->image);
    delete mState;
}

bool PngDecoder::open(const std::vector<uint8_t>& bytes, std::string& error) {
    if (!mState) mState = new State();
    png_image_free(&mState->image);
    std::memset(&mState->image, 0, sizeof mState->image);
    mState->image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&mState->image, bytes.data(), bytes.size())) return true;
    error = bytes.empty() ? "no bytes" : mState->image.message;
    return false;
}

int PngDecoder::width() const { return mState ? static_cast<int>(mState->image.width) : 0; }
int PngDecoder::height() const { return mState ? static_cast<int>(mState->image.height) : 0; }

bool PngDecoder::decode(PixelImage& out, std::string& error) {
    if (!mState || !mState->image.opaque) {
        error = "not opened";
        return false;
    }
    png_image& image = mState->image;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, Color4B());
    if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return true;
    error = image.message;
    out = PixelImage();
    return false;
}

namespace png {

bool writeFile(const std::string& path, const PixelImage& in, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(in.width);
    image.height = static_cast<png_uint_32>(in.height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, in.pixels.data(), 0, nullptr)) return true;
    error = image.message;
    return false;
}

}  // namespace png
}  // namespace engine
