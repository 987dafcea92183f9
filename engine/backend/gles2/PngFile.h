#pragma once

#include <string>

#include "engine/backend/PixelImage.h"

namespace engine {

// PNG files through libpng, as straight (not premultiplied) RGBA.
namespace png {

// Width and height from the file's header, without decoding it.
bool readSize(const std::string& path, int& width, int& height, std::string& error);
// Decodes the whole picture; false with the reason when it does not decode.
bool read(const std::string& path, PixelImage& image, std::string& error);
bool write(const std::string& path, const PixelImage& image, std::string& error);

}  // namespace png

}  // namespace engine
