// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: packing small pictures on a page.

#include "engine/backend/gles2/AtlasPage.h"

namespace engine {

bool AtlasPage::place(int width, int height, int& x, int& y) {
    if (width <= 0 || height <= 0 || width > mSide || height > mSide) return false;
    // The lowest shelf it fits on, wasting at most a third of the shelf's
    // height; else a new shelf.
    for (Shelf& shelf : mShelves) {
        if (height > shelf.height || height * 3 < shelf.height * 2 || shelf.used + width > mSide) continue;
        x = shelf.used;
        y = shelf.y;
        shelf.used += width;
        ++mLive;
        return true;
    }
    if (mBottom + height > mSide) return false;
    mShelves.push_back(Shelf{mBottom, height, width});
    x = 0;
    y = mBottom;
    mBottom += height;
    ++mLive;
    return true;
}

void AtlasPage::release() {
    if (mLive > 0 && --mLive == 0) {
        mShelves.clear();
        mBottom = 0;
    }
}

}  // namespace engine
