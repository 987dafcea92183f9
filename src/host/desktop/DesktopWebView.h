#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/ScrollView.h"
#include "host/desktop/HtmlPageReader.h"
#include "host/desktop/PageStyle.h"

namespace host::desktop {

struct HostRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The desktop's stand-in for the seat's web view: the page an address names,
// read from the asset root, laid out in the rectangle it was given (device
// pixels, origin top left, y down) and drawn through the engine over the
// game as the director's overlay, sized and in the font its style sheet
// gives (PageStyle). It scrolls by steps (the help pop-up's buttons), by the
// mouse wheel and by a drag that starts inside it, and shows a scroll bar
// when the page is taller than the view. A page
// that is missing or unreadable shows one line saying so, in the page's
// language when its catalogue has the text.
class DesktopWebView {
public:
    static constexpr const char* kAssetScheme = "file:///android_asset/";
    // The catalogue text of the one-line message, and the message where no
    // catalogue has it.
    static constexpr const char* kMissingPageTextId = "StrHelpPageMissing";
    static constexpr const char* kMissingPageFallback = "This help page cannot be shown.";

    // A text as placed: its top and height from the page's top, in design
    // units, and the lines it wrapped into.
    struct ShownText {
        std::string text;
        float left = 0;
        float top = 0;
        float height = 0;
        size_t lines = 0;
    };

    DesktopWebView() = default;
    DesktopWebView(const DesktopWebView&) = delete;
    DesktopWebView& operator=(const DesktopWebView&) = delete;
    virtual ~DesktopWebView();

    // Shows the page, in place of any page open before.
    void open(const HostRect& frame, const std::string& address, const std::string& assetRoot);
    // Takes the page off the screen; nothing when none is open.
    void close();

    // One step up (1) or down (2) the page; nothing without a page.
    void scroll(int direction);
    // Wheel notches, positive away from the user (towards the page's top).
    void wheel(float x, float y, float notches);
    // A drag in view pixels: true when the press lands on the open page,
    // which then follows the pointer until it is released.
    bool pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp();

    bool isOpen() const { return mOpen; }
    const HostRect& frame() const { return mFrame; }
    const std::string& url() const { return mUrl; }
    // False when the page could not be shown and the message stands instead.
    bool showsPage() const { return mShowsPage; }
    const std::vector<ShownText>& shownTexts() const { return mShown; }
    // How far the page is scrolled from its top, and how far it can go,
    // in design units.
    float scrolled() const { return mScrolled; }
    float scrollLimit() const;
    // The scroll bar a page taller than its view shows, or null.
    engine::Node* scrollBar() const { return mScrollBar; }
    // The page's text font: the family, or the font file its style sheet serves.
    const std::string& font() const { return mFont; }
    engine::Node* overlay() const;

private:
    void layOutPage(const std::vector<PageBlock>& blocks);
    void layOutMessage(const std::string& language);
    // A text wrapped to width, its top left corner `top` below the page's top.
    engine::LabelTTF* addText(const std::string& text, const std::string& font, float fontSize, float left, float top,
                              float width, engine::TextHAlignment alignment);
    void scrollTo(float scrolled);
    void logScroll() const;
    bool contains(float x, float y) const;

    bool mOpen = false;
    bool mShowsPage = false;
    HostRect mFrame;
    std::string mUrl;
    std::string mAssetRoot;
    engine::RefPtr<engine::ScrollView> mView;
    engine::Node* mPage = nullptr;       // the view's container
    engine::Node* mScrollBar = nullptr;  // the view's, while the page is taller than it
    PageStyle mStyle;
    std::string mFont;      // the page's font: a family or a file
    float mPixelScale = 1;  // device pixels per design unit
    float mPageHeight = 0;
    float mScrolled = 0;
    std::vector<ShownText> mShown;
    bool mDragging = false;
    float mDragY = 0;
};

}  // namespace host::desktop
