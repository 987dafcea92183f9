#include "host/desktop/DesktopWebView.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/ScrollView.h"
#include "host/desktop/HtmlPageReader.h"

namespace host::desktop {

namespace {

const char* const kTag = "DesktopWebView";
const char* const kFont = "Arial";
const char* const kTextFolder = "Localization/Text/";

// The help pages' own look, in CSS pixels (device pixels on the seat):
// the body's margin and text size, headings, list indents and spacing.
constexpr float kBodyMargin = 24;
constexpr float kBodySize = 20;
constexpr float kHeadingSizes[] = {28, 24, 22, 20, 18, 16};
constexpr float kHeadingMargin = 0.67f;  // of the heading's size
constexpr float kParagraphMargin = 20;
constexpr float kItemMargin = 8;
constexpr float kListIndent = 40;
constexpr float kMarkerGap = 8;
const engine::Color3B kTextColour(0xf0, 0xf0, 0xf0);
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

float topMargin(const PageBlock& block) {
    switch (block.kind) {
    case PageBlock::Kind::Heading: return kHeadingSizes[block.level - 1] * kHeadingMargin;
    case PageBlock::Kind::ListItem: return kItemMargin;
    case PageBlock::Kind::Paragraph: break;
    }
    return kParagraphMargin;
}

float fontSize(const PageBlock& block) {
    return block.kind == PageBlock::Kind::Heading ? kHeadingSizes[block.level - 1] : kBodySize;
}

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
        else if (readPageBlocks(html, blocks, why))
            layOutPage(blocks);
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
    mOpen = mShowsPage = mDragging = false;
    mFrame = HostRect();
    mUrl.clear();
    mShown.clear();
    mPageHeight = mScrolled = 0;
}

void DesktopWebView::layOutPage(const std::vector<PageBlock>& blocks) {
    const float width = mView->getViewSize().width;
    const float margin = kBodyMargin / mPixelScale;
    // Adjoining margins collapse into the larger one, the body's included.
    float top = 0;
    float previousMargin = kBodyMargin;
    for (const PageBlock& block : blocks) {
        const float size = fontSize(block) / mPixelScale;
        top += std::max(previousMargin, topMargin(block)) / mPixelScale;
        float left = margin;
        if (block.kind == PageBlock::Kind::ListItem) {
            left += kListIndent / mPixelScale;
            addText(block.marker, size, margin, top, (kListIndent - kMarkerGap) / mPixelScale,
                    engine::TextHAlignment::Right);
        }
        engine::LabelTTF* label =
            addText(block.text, size, left, top, width - margin - left, engine::TextHAlignment::Left);
        mShown.push_back({block.text, left, top, label->getContentSize().height, label->getLineCount()});
        top += label->getContentSize().height;
        previousMargin = topMargin(block);
    }
    mPageHeight = top + std::max(previousMargin, kBodyMargin) / mPixelScale;
    // The labels were placed from the page's top; the container's origin is
    // its bottom.
    mPage->setContentSize(engine::Size(width, mPageHeight));
    for (engine::Node* child : mPage->getChildren())
        child->setPosition(engine::Vec2(child->getPosition().x, mPageHeight + child->getPosition().y));
    mShowsPage = true;
    scrollTo(0);
}

void DesktopWebView::layOutMessage(const std::string& language) {
    std::string message = catalogueText(mAssetRoot, language, kMissingPageTextId);
    if (message.empty()) message = kMissingPageFallback;
    const engine::Size view = mView->getViewSize();
    const float size = kBodySize / mPixelScale;
    engine::LabelTTF* label = engine::LabelTTF::create(message, kFont, size);
    label->setColor(kTextColour);
    mPage->addChild(label);
    mPage->setContentSize(view);
    label->setPosition(engine::Vec2(view.width / 2, view.height / 2));
    mShown.push_back({message, (view.width - label->getContentSize().width) / 2,
                      (view.height - label->getContentSize().height) / 2, label->getContentSize().height, 1});
    mPageHeight = view.height;
    scrollTo(0);
}

engine::LabelTTF* DesktopWebView::addText(const std::string& text, float size, float left, float top, float width,
                                          engine::TextHAlignment alignment) {
    engine::LabelTTF* label =
        engine::LabelTTF::create(text, kFont, size, engine::Size(std::max(1.0f, width), 0), alignment);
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
