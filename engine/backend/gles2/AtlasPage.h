// OpenGL ES 2 backend, as on the seat: needs a current GL context (the host
// makes it), GLESv2, libpng and FreeType; plays no sound and shows no message box.
// This file: packing small pictures on a page.

#pragma once

#include <vector>

namespace engine {

// Where small pictures lie on one square texture, shelf by shelf, so that
// quads of different pictures can share a draw call. Space is taken back
// when the last picture on the page is released.
class AtlasPage {
public:
    explicit AtlasPage(int side) : mSide(side) {}

    // The top-left corner of a free width x height region; false when the
    // page has no room for it.
    bool place(int width, int height, int& x, int& y);
    // One placed region is no longer used.
    void release();
    bool unused() const { return mLive == 0; }
    int side() const { return mSide; }

private:
    struct Shelf {
        int y;
        int height;
        int used;  // from the left
    };

    int mSide;
    int mBottom = 0;  // below the last shelf
    int mLive = 0;
    std::vector<Shelf> mShelves;
};

}  // namespace engine
