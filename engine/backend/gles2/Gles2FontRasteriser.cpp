// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: glyphs through FreeType.

#include "engine/backend/gles2/Gles2FontRasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
const char* const kTag = "Gles2Backend";

int ceil26(FT_Long value) { return static_cast<int>((value + 63) >> 6); }
int floor26(FT_Long value) { return static_cast<int>(value >> 6); }
}  // namespace

Gles2FontRasteriser::~Gles2FontRasteriser() { closeAll(); }

void Gles2FontRasteriser::closeAll() {
    for (auto& entry : mFaces)
        if (entry.second) FT_Done_Face(entry.second);
    mFaces.clear();
    mFontBytes.clear();
    if (mLibrary) FT_Done_FreeType(mLibrary);
    mLibrary = nullptr;
    mLibraryFailed = false;
}

FT_FaceRec_* Gles2FontRasteriser::face(const std::string& fontFile, int points) {
    auto key = std::make_pair(fontFile, points);
    auto cached = mFaces.find(key);
    if (cached != mFaces.end()) return cached->second;
    if (!mLibrary && !mLibraryFailed && FT_Init_FreeType(&mLibrary) != 0) {
        logPrint(LogPriority::Error, kTag, "FreeType does not start; no text is drawn");
        mLibraryFailed = true;
    }
    FT_Face opened = nullptr;
    if (mLibrary && !fontFile.empty()) {
        // Read through the engine's file reads, as pictures are; FreeType
        // reads the bytes for as long as a face of them lives.
        std::vector<uint8_t>& bytes = mFontBytes[fontFile];
        if (bytes.empty()) FileUtils::shared().getData(fontFile, bytes);
        FT_Error error = FT_New_Memory_Face(mLibrary, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &opened);
        // Points at 72 dpi, as SDL_ttf sizes its fonts.
        if (error == 0) error = FT_Set_Char_Size(opened, 0, points * 64, 0, 0);
        if (error != 0) {
            logPrint(LogPriority::Error, kTag, "cannot open font %s (FreeType error %d)", fontFile.c_str(), error);
            if (opened) FT_Done_Face(opened);
            opened = nullptr;
        }
    }
    mFaces[key] = opened;
    return opened;
}

bool Gles2FontRasteriser::layOut(FT_FaceRec_* face, const std::vector<uint32_t>& codes, Layout& layout,
                                 PixelImage* image) {
    const FT_Fixed scale = face->size->metrics.y_scale;
    layout.ascent = ceil26(FT_MulFix(face->ascender, scale));
    layout.height = ceil26(FT_MulFix(face->ascender - face->descender, scale));
    const bool kerning = FT_HAS_KERNING(face);
    FT_Long pen = 0;
    FT_UInt previous = 0;
    int right = 0;
    for (uint32_t code : codes) {
        FT_UInt glyph = FT_Get_Char_Index(face, code);
        if (kerning && previous && glyph) {
            FT_Vector delta;
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x;
        }
        previous = glyph;
        // A glyph that does not load is left out; the rest of the line stays.
        if (FT_Load_Glyph(face, glyph, image ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const int x = floor26(pen) + (image ? slot->bitmap_left : floor26(slot->metrics.horiBearingX));
        const int width = image ? static_cast<int>(slot->bitmap.width) : ceil26(slot->metrics.width);
        if (!image) layout.left = std::max(layout.left, -x);
        right = std::max(right, x + width);
        if (image) {
            const FT_Bitmap& bitmap = slot->bitmap;
            const int top = layout.ascent - slot->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                const int y = top + static_cast<int>(row);
                if (y < 0 || y >= image->height) continue;
                const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
                for (unsigned column = 0; column < bitmap.width; ++column) {
                    const int px = layout.left + x + static_cast<int>(column);
                    if (px < 0 || px >= image->width) continue;
                    Color4B& pixel = image->pixels[static_cast<size_t>(y) * image->width + px];
                    // Overlapping glyphs keep the stronger coverage.
                    pixel.a = std::max(pixel.a, source[column]);
                }
            }
        }
        pen += slot->advance.x;
    }
    layout.width = layout.left + std::max(right, ceil26(pen));
    return true;
}

FT_FaceRec_* Gles2FontRasteriser::measured(const std::string& fontFile, int points, const std::string& utf8,
                                           Layout& layout) {
    FT_Face opened = face(fontFile, points);
    if (!opened) return nullptr;
    decodeUtf8(utf8, mCodes);
    layOut(opened, mCodes, layout, nullptr);
    return opened;
}

bool Gles2FontRasteriser::measure(const std::string& fontFile, int points, const std::string& utf8, int& width,
                                  int& height) {
    Layout layout;
    if (!measured(fontFile, points, utf8, layout)) return false;
    width = layout.width;
    height = layout.height;
    return true;
}

bool Gles2FontRasteriser::render(const std::string& fontFile, int points, const std::string& utf8, PixelImage& image) {
    Layout layout;
    FT_Face opened = measured(fontFile, points, utf8, layout);
    if (!opened || layout.width <= 0 || layout.height <= 0) return false;
    image.width = layout.width;
    image.height = layout.height;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, Color4B(255, 255, 255, 0));
    layOut(opened, mCodes, layout, &image);
    return true;
}

}  // namespace engine
