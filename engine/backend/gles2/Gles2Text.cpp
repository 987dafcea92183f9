// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: text lines as textures.

#include <algorithm>
#include <cmath>

#include "engine/backend/gles2/Gles2Backend.h"
#include "engine/backend/gles2/Gles2FontRasteriser.h"

namespace engine {

namespace {

int pointsOf(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }
}  // namespace

std::string Gles2Backend::resolveFont(const std::string& fontName) {
    auto known = mFontPaths.find(fontName);
    if (known != mFontPaths.end()) return known->second;
    return mFontPaths[fontName] = mFontLocator.locate(fontName);
}

bool Gles2Backend::rasteriseText(const Texture& texture, PixelImage& pixels) {
    if (texture.text.empty()) return false;
    return mFonts->render(resolveFont(texture.font), pointsOf(texture.fontSize), texture.text, pixels);
}

TextureId Gles2Backend::renderText(const std::string& utf8, const std::string& fontName, float fontSize) {
    if (utf8.empty()) return 0;
    ensureGlState();
    Texture texture;
    texture.text = utf8;
    texture.font = fontName;
    texture.fontSize = fontSize;
    createTexture(texture);
    if (texture.size.width <= 0) return 0;
    TextureId id = mNextTexture++;
    mTextures.emplace(id, std::move(texture));
    return id;
}

Size Gles2Backend::measureText(const std::string& utf8, const std::string& fontName, float fontSize) {
    int width = 0, height = 0;
    if (!mFonts->measure(resolveFont(fontName), pointsOf(fontSize), utf8, width, height)) return Size();
    return Size(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace engine
