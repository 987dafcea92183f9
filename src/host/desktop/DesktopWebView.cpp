#include "host/desktop/DesktopWebView.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"
#include "engine/core/GLView.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/ScrollView.h"
#include "host/desktop/HtmlPageReader.h"
#include "host/desktop/PageStyle.h"

namespace host::desktop {

namespace {

const char* const kTag = "DesktopWebView";
const char* const kFont = "Arial";
const char* const kTextFolder = "Localization/Text/";

// What the page's style sheet does not set, in ems of its text size:
// headings' and paragraphs' margins, list indents and the bullet's gap.
constexpr float kHeadingMargin = 0.67f;  // of the heading's size
constexpr float kParagraphMargin = 1;
constexpr float kListIndent = 2;
constexpr float kMarkerGap = 0.4f;
// The one-line message's text size, in design units.
constexpr float kMessageSize = 20;
const engine::Color3B kTextColour(0xf0, 0xf0, 0xf0);
// The scroll bar along the view's right edge, in device pixels.
constexpr float kScrollBarWidth = 6;
const engine::Color4B kScrollTrackColour(0xff, 0xff, 0xff, 0x30);
const engine::Color4B kScrollThumbColour(0xf0, 0xf0, 0xf0, 0xc0);
// A wheel notch scrolls about three lines, a step half the view.
constexpr float kWheelNotch = 60;
constexpr float kStepOfView = 0.5f;

std::string readWhole(const std::string& path, bool& found) {
    std::ifstream file(path, std::ios::binary);
    found = static_cast<bool>(file);
    std::ostringstream bytes;
    if (found) bytes << file.rdbuf();
    return bytes.str();
}

// ".../Localization/Text/FR/help.html" is in French; an address without a
// language folder is in the current language.
std::string languageOf(const std::string& address) {
    const size_t at = address.find(kTextFolder);
    if (at != std::string::npos) {
        const size_t begin = at + std::char_traits<char>::length(kTextFolder);
        const size_t end = address.find('/', begin);
        if (end != std::string::npos && end > begin) return address.substr(begin, end - begin);
    }
    return engine::FileUtils::shared().getLanguagePrefix();
}

// A text of the language's data catalogue; empty when it has none.
std::string catalogueText(const std::string& assetRoot, const std::string& language, const std::string& id) {
    const std::string path = assetRoot + "/" + kTextFolder + language + "/data.xml";
    bool found = false;
    const std::string bytes = readWhole(path, found);
    if (!found) return std::string();
    const engine::Value root = engine::PlistReader::parse(bytes.data(), bytes.size());
    const engine::Value* entry = root.asDictionary().find(id);
    const engine::Value* resource = entry ? entry->asDictionary().find("resource") : nullptr;
    if (!resource) return std::string();
    // The catalogues write a percent sign twice, for the formatting.
    std::string text = resource->asString();
    for (size_t at = text.find("%%"); at != std::string::npos; at = text.find("%%", at + 1)) text.erase(at, 1);
    return text;
}

float fontSize(const PageBlock& block, const PageStyle& style) {
    return block.kind == PageBlock::Kind::Heading ? style.headingSizes[block.level - 1] : style.bodySize;
}

float topMargin(const PageBlock& block, const PageStyle& style) {
    switch (block.kind) {
        case PageBlock::Kind::Heading: return fontSize(block, style) * kHeadingMargin;
        case PageBlock::Kind::ListItem: return style.itemMargin;
        case PageBlock::Kind::Paragraph: break;
    }
    return style.bodySize * kParagraphMargin;
}

// The font file a page's url names, beside the page; empty when none is there.
std::string fontFileOf(const std::string& pagePath, const std::string& url) {
    if (url.empty() || url.find(':') != std::string::npos) return std::string();
    const std::string path = (std::filesystem::path(pagePath).parent_path() / url).lexically_normal().string();
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

// A bar along the view's right edge: the track, and the thumb showing which
// part of the page is in view.
class ScrollBar : public engine::Node {
public:
    static ScrollBar* create() { return engine::createAutoreleased<ScrollBar>(); }
    // Of the page, the part from `first` to `last` (0 to 1) is in view.
    void show(float first, float last) {
        mFirst = first;
        mLast = last;
    }

    void draw(engine::DrawContext& context, const engine::AffineTransform& nodeToWorld, uint8_t) override {
        const engine::Size size = getContentSize();
        fill(context, nodeToWorld, engine::Rect(0, 0, size.width, size.height), kScrollTrackColour);
        const float top = size.height * (1 - mFirst), bottom = size.height * (1 - mLast);
        fill(context, nodeToWorld, engine::Rect(0, bottom, size.width, top - bottom), kScrollThumbColour);
    }

private:
    void fill(engine::DrawContext& context, const engine::AffineTransform& nodeToWorld, const engine::Rect& rect,
              engine::Color4B colour) {
        engine::QuadCommand quad;
        quad.corners[0] = nodeToWorld.apply({rect.getMinX(), rect.getMinY()});
        quad.corners[1] = nodeToWorld.apply({rect.getMaxX(), rect.getMinY()});
        quad.corners[2] = nodeToWorld.apply({rect.getMinX(), rect.getMaxY()});
        quad.corners[3] = nodeToWorld.apply({rect.getMaxX(), rect.getMaxY()});
        quad.color = colour;
        quad.clipped = context.clipped;
        quad.clip = context.clip;
        quad.nodeTag = mTag;
        context.backend->drawQuad(quad);
    }

    float mFirst = 0;
    float mLast = 1;
};

}  // namespace

DesktopWebView::~DesktopWebView() { close(); }

void DesktopWebView::open(const HostRect& frame, const std::string& address, const std::string& assetRoot) {
    close();
    mOpen = true;
    mFrame = frame;
    mUrl = address;
    mAssetRoot = assetRoot;

    engine::GLView* glView = engine::Director::getInstance()->getOpenGLView();
    mPixelScale = glView->getScaleY() > 0 ? glView->getScaleY() : 1;
    const engine::Vec2 topLeft = glView->convertViewToDesign(engine::Vec2(frame.x, frame.y));
    const engine::Vec2 bottomRight =
        glView->convertViewToDesign(engine::Vec2(frame.x + frame.width, frame.y + frame.height));
    const engine::Size viewSize(std::max(0.0f, bottomRight.x - topLeft.x), std::max(0.0f, topLeft.y - bottomRight.y));
    mView = engine::ScrollView::create(viewSize);
    mView->setDirection(engine::ScrollDirection::Vertical);
    // The host follows the pointer itself; the game's touches never see the page.
    mView->setTouchEnabled(false);
    mView->setAnchorPoint(engine::Vec2(0, 0));
    mView->setPosition(engine::Vec2(topLeft.x, bottomRight.y));
    mPage = mView->getContainer();

    const std::string language = languageOf(address);
    std::string why = "not a packaged asset";
    if (address.compare(0, std::char_traits<char>::length(kAssetScheme), kAssetScheme) == 0) {
        const std::string path = assetRoot + "/" + address.substr(std::char_traits<char>::length(kAssetScheme));
        bool found = false;
        const std::string html = readWhole(path, found);
        std::vector<PageBlock> blocks;
        if (!found)
            why = "no file " + path;
        else if (readPageBlocks(html, blocks, why)) {
            mStyle = readPageStyle(html, static_cast<float>(frame.width));
            mFont = fontFileOf(path, mStyle.fontUrl);
            if (mFont.empty()) mFont = kFont;
            layOutPage(blocks);
        }
        if (mShowsPage)
            engine::logPrint(engine::LogPriority::Debug, kTag, "showing %s: %zu blocks", address.c_str(),
                             blocks.size());
    }
    if (!mShowsPage) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "cannot show %s: %s", address.c_str(), why.c_str());
        layOutMessage(language);
    }
    engine::Director::getInstance()->setOverlay(mView.get());
}

void DesktopWebView::close() {
    engine::Director* director = engine::Director::getInstance();
    if (mView && director->getOverlay() == mView.get()) director->setOverlay(nullptr);
    mView.reset();
    mPage = nullptr;
    mScrollBar = nullptr;
    mStyle = PageStyle();
    mFont.clear();
    mOpen = mShowsPage = mDragging = false;
    mFrame = HostRect();
    mUrl.clear();
    mShown.clear();
    mPageHeight = mScrolled = 0;
}

void DesktopWebView::layOutPage(const std::vector<PageBlock>& blocks) {
    const float width = mView->getViewSize().width;
    const float margin = mStyle.bodyMargin / mPixelScale;
    const float indent = mStyle.bodySize * kListIndent / mPixelScale;
    // Adjoining margins collapse into the larger one, the body's included.
    float top = 0;
    float previousMargin = mStyle.bodyMargin;
    for (const PageBlock& block : blocks) {
        const float size = fontSize(block, mStyle) / mPixelScale;
        top += std::max(previousMargin, topMargin(block, mStyle)) / mPixelScale;
        float left = margin;
        if (block.kind == PageBlock::Kind::ListItem) {
            left += indent;
            // Markers are the viewer's own, in its own font: a page's font
            // for another script may have no bullet.
            addText(block.marker, kFont, size, margin, top, indent - mStyle.bodySize * kMarkerGap / mPixelScale,
                    engine::TextHAlignment::Right);
        }
        engine::LabelTTF* label =
            addText(block.text, mFont, size, left, top, width - margin - left, engine::TextHAlignment::Left);
        mShown.push_back({block.text, left, top, label->getContentSize().height, label->getLineCount()});
        top += label->getContentSize().height;
        previousMargin = topMargin(block, mStyle);
    }
    mPageHeight = top + std::max(previousMargin, mStyle.bodyMargin) / mPixelScale;
    // The labels were placed from the page's top; the container's origin is
    // its bottom.
    mPage->setContentSize(engine::Size(width, mPageHeight));
    for (engine::Node* child : mPage->getChildren())
        child->setPosition(engine::Vec2(child->getPosition().x, mPageHeight + child->getPosition().y));
    mShowsPage = true;
    // A page taller than its view says so with a bar, as the seat's web view does.
    if (scrollLimit() > 0) {
        const engine::Size view = mView->getViewSize();
        const float barWidth = kScrollBarWidth / mPixelScale;
        mScrollBar = ScrollBar::create();
        mScrollBar->setAnchorPoint(engine::Vec2(0, 0));
        mScrollBar->setContentSize(engine::Size(barWidth, view.height));
        mScrollBar->setPosition(engine::Vec2(view.width - barWidth, 0));
        mView->addChild(mScrollBar, 1);
    }
    scrollTo(0);
}

void DesktopWebView::layOutMessage(const std::string& language) {
    std::string message = catalogueText(mAssetRoot, language, kMissingPageTextId);
    if (message.empty()) message = kMissingPageFallback;
    const engine::Size view = mView->getViewSize();
    engine::LabelTTF* label = engine::LabelTTF::create(message, kFont, kMessageSize);
    label->setColor(kTextColour);
    mPage->addChild(label);
    mPage->setContentSize(view);
    label->setPosition(engine::Vec2(view.width / 2, view.height / 2));
    mShown.push_back({message, (view.width - label->getContentSize().width) / 2,
                      (view.height - label->getContentSize().height) / 2, label->getContentSize().height, 1});
    mPageHeight = view.height;
    scrollTo(0);
}

engine::LabelTTF* DesktopWebView::addText(const std::string& text, const std::string& font, float size, float left,
                                          float top, float width, engine::TextHAlignment alignment) {
    engine::LabelTTF* label =
        engine::LabelTTF::create(text, font, size, engine::Size(std::max(1.0f, width), 0), alignment);
    label->setColor(kTextColour);
    label->setAnchorPoint(engine::Vec2(0, 1));
    mPage->addChild(label);
    // Negative for now: measured down from the top until the page's height is known.
    label->setPosition(engine::Vec2(left, -top));
    return label;
}

float DesktopWebView::scrollLimit() const {
    return mView ? std::max(0.0f, mPageHeight - mView->getViewSize().height) : 0;
}

engine::Node* DesktopWebView::overlay() const { return mView.get(); }

void DesktopWebView::scrollTo(float scrolled) {
    if (!mView) return;
    mScrolled = std::clamp(scrolled, 0.0f, scrollLimit());
    mView->setContentOffset(engine::Vec2(0, mView->getViewSize().height - mPageHeight + mScrolled));
    if (mScrollBar && mPageHeight > 0)
        static_cast<ScrollBar*>(mScrollBar)
            ->show(mScrolled / mPageHeight, (mScrolled + mView->getViewSize().height) / mPageHeight);
}

void DesktopWebView::logScroll() const {
    engine::logPrint(engine::LogPriority::Debug, kTag, "scrolled to %.0f of %.0f", mScrolled, scrollLimit());
}

void DesktopWebView::scroll(int direction) {
    if (!mView || (direction != 1 && direction != 2)) return;
    const float step = mView->getViewSize().height * kStepOfView;
    scrollTo(mScrolled + (direction == 1 ? -step : step));
    logScroll();
}

void DesktopWebView::wheel(float x, float y, float notches) {
    if (!contains(x, y)) return;
    scrollTo(mScrolled - notches * kWheelNotch / mPixelScale);
    logScroll();
}

bool DesktopWebView::contains(float x, float y) const {
    return mOpen && x >= mFrame.x && x < mFrame.x + mFrame.width && y >= mFrame.y && y < mFrame.y + mFrame.height;
}

bool DesktopWebView::pointerDown(float x, float y) {
    mDragging = contains(x, y);
    mDragY = y;
    return mDragging;
}

void DesktopWebView::pointerMove(float, float y) {
    if (!mDragging) return;
    // The page follows the finger: dragging up shows what lies below.
    scrollTo(mScrolled + (mDragY - y) / mPixelScale);
    mDragY = y;
}

void DesktopWebView::pointerUp() {
    if (mDragging) logScroll();
    mDragging = false;
}

}  // namespace host::desktop
