// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: pictures as textures.

#include <GLES2/gl2.h>

#include "engine/backend/gles2/Gles2Backend.h"
#include "engine/backend/gles2/PngFile.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
const char* const kTag = "Gles2Backend";
// Pictures are not decoded past this before a context tells its own limit.
constexpr int kLimitWithoutContext = 4096;
}  // namespace

// A picture is decoded again from its file, a text rasterised again from its
// words. A picture that cannot become a texture keeps its size, so its
// sprite keeps its place and is drawn without it.
void Gles2Backend::createTexture(Texture& texture) {
    texture.glName = 0;
    PixelImage pixels;
    std::string error;
    if (!texture.path.empty()) {
        // Through the engine's file reads, which the seat points at its assets.
        std::vector<uint8_t> bytes;
        PngDecoder decoder;
        if (!FileUtils::shared().getData(texture.path, bytes) || !decoder.open(bytes, error)) {
            logPrint(LogPriority::Error, kTag, "cannot read picture %s: %s", texture.path.c_str(),
                     error.empty() ? "unreadable" : error.c_str());
            return;
        }
        texture.size = Size(static_cast<float>(decoder.width()), static_cast<float>(decoder.height()));
        const int limit = mGlReady ? mMaxTextureSize : kLimitWithoutContext;
        if (decoder.width() > limit || decoder.height() > limit) {
            logPrint(LogPriority::Error, kTag, "picture %s is %d x %d, past the %d pixels textures may have",
                     texture.path.c_str(), decoder.width(), decoder.height(), limit);
            return;
        }
        if (!decoder.decode(pixels, error)) {
            logPrint(LogPriority::Error, kTag, "cannot decode picture %s: %s", texture.path.c_str(), error.c_str());
            return;
        }
    } else {
        if (!rasteriseText(texture, pixels)) return;
        texture.size = Size(static_cast<float>(pixels.width), static_cast<float>(pixels.height));
    }
    if (mGlReady) upload(texture, pixels);
}

bool Gles2Backend::upload(Texture& texture, const PixelImage& pixels) {
    if (pixels.width > mMaxTextureSize || pixels.height > mMaxTextureSize) {
        logPrint(LogPriority::Error, kTag, "a %d x %d texture is past the %d pixels allowed", pixels.width,
                 pixels.height, mMaxTextureSize);
        return false;
    }
    if (uploadToPage(texture, pixels)) return true;
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &texture.glName);
    glBindTexture(GL_TEXTURE_2D, texture.glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.pixels.data());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        logPrint(LogPriority::Error, kTag, "cannot upload a %d x %d texture: GL error 0x%04x", pixels.width,
                 pixels.height, error);
        glDeleteTextures(1, &texture.glName);
        texture.glName = 0;
        return false;
    }
    ++mStats.textureUploads;
    applyParameters(texture);
    return true;
}

void Gles2Backend::applyParameters(const Texture& texture) {
    // A page keeps the filtering of the pictures on it.
    if (texture.glName && texture.page < 0) setFiltering(texture.glName, texture.linearFilter);
}

void Gles2Backend::setFiltering(unsigned glName, bool linearFilter) {
    glBindTexture(GL_TEXTURE_2D, glName);
    const GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // OpenGL ES 2 repeats only textures of power-of-two sides, so repeating
    // ones are tiled when drawn, as in the other backends; the texture
    // itself always clamps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextureId Gles2Backend::loadTexture(const std::string& fullPath) {
    ensureGlState();
    Texture texture;
    texture.path = fullPath;
    createTexture(texture);
    if (texture.size.width <= 0) return 0;  // not even its size could be read
    TextureId id = mNextTexture++;
    mTextures.emplace(id, std::move(texture));
    return id;
}

Size Gles2Backend::textureSize(TextureId id) const {
    auto found = mTextures.find(id);
    return found == mTextures.end() ? Size() : found->second.size;
}

void Gles2Backend::setTextureParameters(TextureId id, bool linearFilter, bool repeatWrap) {
    auto found = mTextures.find(id);
    if (found == mTextures.end()) return;
    Texture& texture = found->second;
    flushBatches();  // what is pending was asked for with the old parameters
    const bool movesPage = texture.page >= 0 && texture.linearFilter != linearFilter;
    texture.linearFilter = linearFilter;
    texture.repeatWrap = repeatWrap;
    if (!mGlReady) return;
    if (movesPage) {
        // Onto a page of the other filtering.
        dropTexture(texture);
        createTexture(texture);
    }
    applyParameters(texture);
}

void Gles2Backend::releaseTexture(TextureId id) {
    auto found = mTextures.find(id);
    if (found == mTextures.end()) return;
    flushBatches();  // a pending batch may still draw with it
    dropTexture(found->second);
    mTextures.erase(found);
}

bool Gles2Backend::readImageFile(const std::string& path, PixelImage& image) {
    std::string error;
    std::vector<uint8_t> bytes;
    PngDecoder decoder;
    if (!FileUtils::shared().getData(path, bytes))
        error = "cannot read the file";
    else if (decoder.open(bytes, error) && decoder.decode(image, error))
        return true;
    logPrint(LogPriority::Error, kTag, "cannot read picture %s: %s", path.c_str(), error.c_str());
    return false;
}

}  // namespace engine
