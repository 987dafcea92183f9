// Headless backend, for tests and runs without a display: needs no library
// and no display; records every quad, text and sound, and shows and plays none.
// This file: textures with their sizes only.

#include <cstdint>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
// Width and height from a PNG's IHDR chunk, without decoding the picture.
bool readPngSize(const std::string& path, Size& size) {
    std::vector<uint8_t> header;
    if (!FileUtils::shared().getData(path, header)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (header.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (header[i] != kSignature[i]) return false;
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return false;
    auto be32 = [&](int at) {
        return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) | (unsigned(header[at + 2]) << 8) |
               unsigned(header[at + 3]);
    };
    size = Size(static_cast<float>(be32(16)), static_cast<float>(be32(20)));
    return size.width > 0 && size.height > 0;
}
}  // namespace

TextureId HeadlessBackend::addTexture(Texture texture) {
    TextureId id = mNextTexture++;
    mTextures.emplace(id, std::move(texture));
    return id;
}

TextureId HeadlessBackend::loadTexture(const std::string& fullPath) {
    Size size;
    if (!readPngSize(fullPath, size)) {
        logPrint(LogPriority::Error, "HeadlessBackend", "cannot read picture %s", fullPath.c_str());
        return 0;
    }
    Texture texture;
    texture.path = fullPath;
    texture.size = size;
    return addTexture(std::move(texture));
}

Size HeadlessBackend::textureSize(TextureId id) const {
    const Texture* found = texture(id);
    return found ? found->size : Size();
}

void HeadlessBackend::setTextureParameters(TextureId id, bool linearFilter, bool repeatWrap) {
    auto found = mTextures.find(id);
    if (found == mTextures.end()) return;
    found->second.linearFilter = linearFilter;
    found->second.repeatWrap = repeatWrap;
}

void HeadlessBackend::releaseTexture(TextureId id) { mTextures.erase(id); }

void HeadlessBackend::rebuildDrawingState() { ++mRebuilds; }

const HeadlessBackend::Texture* HeadlessBackend::texture(TextureId id) const {
    auto found = mTextures.find(id);
    return found == mTextures.end() ? nullptr : &found->second;
}

}  // namespace engine
