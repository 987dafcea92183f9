// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: PNG files through libpng.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/PixelImage.h"

namespace engine {

// PNG pictures through libpng, as straight (not premultiplied) RGBA. They
// are decoded from bytes, so the seat can hand over what its asset reader
// read.
class PngDecoder {
public:
    PngDecoder() = default;
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;
    ~PngDecoder();

    // Reads the header; false with the reason when the bytes are no PNG.
    // The bytes must outlive the decoder.
    bool open(const std::vector<uint8_t>& bytes, std::string& error);
    int width() const;
    int height() const;
    // Decodes the whole picture; false with the reason when it does not.
    bool decode(PixelImage& image, std::string& error);

private:
    struct State;
    State* mState = nullptr;
};

namespace png {
bool writeFile(const std::string& path, const PixelImage& image, std::string& error);
}  // namespace png

}  // namespace engine
