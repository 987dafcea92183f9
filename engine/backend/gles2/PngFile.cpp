#include "engine/backend/gles2/PngFile.h"

#include <png.h>

#include <cstring>

namespace engine {
namespace png {

namespace {
// The simplified libpng interface: it reports failures in the image's
// message and never jumps out of our frames.
bool begin(const std::string& path, png_image& image, std::string& error) {
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str())) return true;
    error = image.message;
    png_image_free(&image);
    return false;
}
}  // namespace

bool readSize(const std::string& path, int& width, int& height, std::string& error) {
    png_image image;
    if (!begin(path, image, error)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    png_image_free(&image);
    return true;
}

bool read(const std::string& path, PixelImage& out, std::string& error) {
    png_image image;
    if (!begin(path, image, error)) return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, Color4B());
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        out = PixelImage();
        return false;
    }
    return true;
}

bool write(const std::string& path, const PixelImage& in, std::string& error) {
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
