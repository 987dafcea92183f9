#pragma once

#include <string>

namespace host::desktop {

// The sizes and the font of a help page as its style sheet sets them, in
// the view's pixels. A length is read in "px", or in "vw" (hundredths of the
// view's width, so a page can size its text with the view), "em" (of the
// body's text size) and plain 0; what the sheet leaves out keeps the help
// pages' usual look at 1280 x 720.
struct PageStyle {
    float bodyMargin = 24;
    float bodySize = 20;
    float headingSizes[6] = {28, 24, 22, 20, 18, 16};
    float itemMargin = 8;  // above and below each list item
    // The body's first font family, and the file an @font-face rule gives
    // it, as the url is written (relative to the page).
    std::string family;
    std::string fontUrl;
};

// The rules of the page's <style> elements for body, h1 to h6 and li:
// font-size, margin (its first value) and font-family, and @font-face's
// font-family and src: url(...). Anything else is skipped.
PageStyle readPageStyle(const std::string& html, float viewWidth);

}  // namespace host::desktop
