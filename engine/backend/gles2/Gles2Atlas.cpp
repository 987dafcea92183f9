// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: atlas pages as GL textures.

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "engine/backend/gles2/Gles2Backend.h"

namespace engine {

namespace {
// Pictures of at most this many pixels a side share pages; a page of the
// game's sprite sheets holds sixteen of the largest.
constexpr int kPackedSide = 512;
constexpr int kPageSide = 2048;

// The picture with a border of its own edge pixels, so filtering at its
// edges samples what clamping would and never the neighbour on the page.
void padded(const PixelImage& in, std::vector<Color4B>& out) {
    const int width = in.width + 2, height = in.height + 2;
    out.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const int from = std::min(std::max(y - 1, 0), in.height - 1);
        Color4B* row = &out[static_cast<size_t>(y) * width];
        std::memcpy(row + 1, &in.pixels[static_cast<size_t>(from) * in.width], static_cast<size_t>(in.width) * 4);
        row[0] = row[1];
        row[width - 1] = row[width - 2];
    }
}
}  // namespace

bool Gles2Backend::uploadToPage(Texture& texture, const PixelImage& pixels) {
    const int side = std::min(kPageSide, mMaxTextureSize);
    if (texture.path.empty() || pixels.width > kPackedSide || pixels.height > kPackedSide || side < 2 * kPackedSide)
        return false;
    int x = 0, y = 0;
    size_t index = 0;
    for (; index < mPages.size(); ++index) {
        Page& page = mPages[index];
        if (page.glName && page.linearFilter == texture.linearFilter &&
            page.layout.place(pixels.width + 2, pixels.height + 2, x, y))
            break;
    }
    if (index == mPages.size()) {
        auto reusable = std::find_if(mPages.begin(), mPages.end(), [](const Page& page) { return page.glName == 0; });
        index = static_cast<size_t>(reusable - mPages.begin());
        if (reusable == mPages.end()) mPages.push_back(Page{0, AtlasPage(side), true});
        Page& page = mPages[index];
        page.layout = AtlasPage(side);
        page.linearFilter = texture.linearFilter;
        while (glGetError() != GL_NO_ERROR) {
        }
        glGenTextures(1, &page.glName);
        glBindTexture(GL_TEXTURE_2D, page.glName);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        if (glGetError() != GL_NO_ERROR) {
            glDeleteTextures(1, &page.glName);
            page.glName = 0;
            return false;
        }
        setFiltering(page.glName, page.linearFilter);
        page.layout.place(pixels.width + 2, pixels.height + 2, x, y);
    }
    Page& page = mPages[index];
    std::vector<Color4B> border;
    padded(pixels, border);
    glBindTexture(GL_TEXTURE_2D, page.glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width + 2, pixels.height + 2, GL_RGBA, GL_UNSIGNED_BYTE,
                    border.data());
    ++mStats.textureUploads;
    texture.glName = page.glName;
    texture.page = static_cast<int>(index);
    texture.atlasX = x + 1;
    texture.atlasY = y + 1;
    return true;
}

void Gles2Backend::dropTexture(Texture& texture) {
    if (texture.page >= 0) {
        Page& page = mPages[static_cast<size_t>(texture.page)];
        page.layout.release();
        if (page.layout.unused() && page.glName) {
            if (mGlReady) glDeleteTextures(1, &page.glName);
            page.glName = 0;
        }
    } else if (texture.glName && mGlReady) {
        glDeleteTextures(1, &texture.glName);
    }
    texture.glName = 0;
    texture.page = -1;
}

}  // namespace engine
