// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: glyphs through FreeType.

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/PixelImage.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

// Lines of text rasterised with FreeType from font files, white with the
// glyphs' coverage as alpha, laid out as SDL_ttf lays them: the line is as
// high as the font and its baseline lies at the font's ascent.
class Gles2FontRasteriser {
public:
    Gles2FontRasteriser() = default;
    Gles2FontRasteriser(const Gles2FontRasteriser&) = delete;
    Gles2FontRasteriser& operator=(const Gles2FontRasteriser&) = delete;
    ~Gles2FontRasteriser();

    // False when the font file does not open (logged once per file).
    bool measure(const std::string& fontFile, int points, const std::string& utf8, int& width, int& height);
    bool render(const std::string& fontFile, int points, const std::string& utf8, PixelImage& image);
    void closeAll();

private:
    struct Layout {
        int width = 0;
        int height = 0;
        int ascent = 0;
        int left = 0;  // pixels a first glyph reaches left of the pen's start
    };
    FT_FaceRec_* face(const std::string& fontFile, int points);
    // Glyph placement of the line; with an image, the glyphs drawn into it.
    bool layOut(FT_FaceRec_* face, const std::vector<uint32_t>& codes, Layout& layout, PixelImage* image);
    // The face and the line's layout; null when the font does not open.
    FT_FaceRec_* measured(const std::string& fontFile, int points, const std::string& utf8, Layout& layout);

    FT_LibraryRec_* mLibrary = nullptr;
    bool mLibraryFailed = false;
    // Failures are kept too (as null), so each is reported once.
    std::map<std::pair<std::string, int>, FT_FaceRec_*> mFaces;
    std::map<std::string, std::vector<uint8_t>> mFontBytes;
    std::vector<uint32_t> mCodes;
};

}  // namespace engine
