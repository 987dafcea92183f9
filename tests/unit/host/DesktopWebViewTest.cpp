#include "host/desktop/DesktopWebView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "unit/engine/EngineTest.h"

namespace {

using host::desktop::DesktopWebView;
namespace fs = std::filesystem;

constexpr const char* kPage = "file:///android_asset/R/Localization/Text/FR/help.html";

// A 640 x 360 window onto the 1280 x 720 design: a device pixel is two
// design units, so the page's 20-pixel text is 40 units tall here.
class DesktopWebViewTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Director::getInstance()->getOpenGLView()->setFrameSize(640, 360);
        root = fs::temp_directory_path() /
               ("tintpool-webview-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        write("Localization/Text/FR/data.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
              "<key>StrHelpPageMissing</key><dict><key>type</key><string>text</string>"
              "<key>resource</key><string>Page introuvable \xc3\xa0 100%% !</string></dict></dict></plist>");
        engine::setLogSink([this](const engine::LogLine& line) { log.push_back(line.text); });
    }
    void TearDown() override {
        view.close();
        engine::setLogSink({});
        fs::remove_all(root);
        EngineTest::TearDown();
    }

    void write(const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << text;
    }
    void open(const std::string& address = kPage) { view.open({20, 10, 300, 100}, address, root.string()); }

    // The top edge of the highest text the last frame drew, and the clip it
    // was drawn with.
    static float highestTextTop(engine::Rect* clip = nullptr) {
        float top = -1e9f;
        for (const engine::QuadCommand& quad : engine::HeadlessBackend::shared().lastFrame()) {
            if (quad.texture == 0) continue;  // the scroll bar
            for (const engine::Vec2& corner : quad.corners) top = std::max(top, corner.y);
            if (clip) *clip = quad.clip;
        }
        return top;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> shown;
        for (const DesktopWebView::ShownText& text : view.shownTexts()) shown.push_back(text.text);
        return shown;
    }

    fs::path root;
    DesktopWebView view;
    std::vector<std::string> log;
};

TEST_F(DesktopWebViewTest, LaysThePageOutInItsRectangleOverTheGame) {
    write("R/Localization/Text/FR/help.html",
          "<html><head><title>Aide</title></head><body><h1>Titre</h1>"
          "<p>un deux trois quatre cinq six sept huit neuf dix onze douze</p>"
          "<ul><li>premier</li><li>second</li></ul></body></html>");
    open();
    ASSERT_TRUE(view.showsPage());
    EXPECT_EQ(engine::Director::getInstance()->getOverlay(), view.overlay());
    // Device pixels (20, 10) to (320, 110) are design (40, 700) to (640, 500).
    EXPECT_EQ(view.overlay()->getBoundingBox(), engine::Rect(40, 500, 600, 200));
    EXPECT_EQ(texts(), (std::vector<std::string>{"Titre", "un deux trois quatre cinq six sept huit neuf dix onze douze",
                                                 "premier", "second"}));

    const std::vector<DesktopWebView::ShownText>& shown = view.shownTexts();
    // The body's 24-pixel margin, then the 28-pixel heading (70 units tall
    // here), then the paragraph's 20-pixel margin.
    EXPECT_FLOAT_EQ(shown[0].left, 48);
    EXPECT_FLOAT_EQ(shown[0].top, 48);
    EXPECT_FLOAT_EQ(shown[0].height, 70);
    EXPECT_FLOAT_EQ(shown[1].top, 48 + 70 + 40);
    // 504 units leave 25 characters a line: the paragraph wraps in three.
    EXPECT_EQ(shown[1].lines, 3u);
    EXPECT_FLOAT_EQ(shown[1].height, 150);
    // List items sit 40 pixels in, 8 pixels apart.
    EXPECT_FLOAT_EQ(shown[2].left, 48 + 80);
    EXPECT_FLOAT_EQ(shown[2].top, shown[1].top + shown[1].height + 40);
    EXPECT_FLOAT_EQ(shown[3].top, shown[2].top + shown[2].height + 16);

    runFrames(1);
    engine::Rect clip;
    EXPECT_FLOAT_EQ(highestTextTop(&clip), 700 - 48);
    EXPECT_EQ(clip, engine::Rect(40, 500, 600, 200));

    view.close();
    EXPECT_FALSE(view.isOpen());
    EXPECT_EQ(engine::Director::getInstance()->getOverlay(), nullptr);
}

TEST_F(DesktopWebViewTest, ScrollsBySteppingWheelAndDragWithinThePage) {
    std::string items;
    for (int i = 0; i < 12; ++i) items += "<li>item " + std::to_string(i) + "</li>";
    write("R/Localization/Text/FR/help.html", "<h1>Titre</h1><ul>" + items + "</ul>");
    open();
    const float limit = view.scrollLimit();
    ASSERT_GT(limit, 300);

    // A step is half the view; up from the top goes nowhere.
    view.scroll(1);
    EXPECT_FLOAT_EQ(view.scrolled(), 0);
    view.scroll(2);
    EXPECT_FLOAT_EQ(view.scrolled(), 100);
    runFrames(1);
    EXPECT_FLOAT_EQ(highestTextTop(), 700 - 48 + 100);
    view.scroll(7);
    EXPECT_FLOAT_EQ(view.scrolled(), 100) << "only 1 and 2 are directions";

    // A wheel notch is 60 pixels, only over the page.
    view.wheel(100, 50, -1);
    EXPECT_FLOAT_EQ(view.scrolled(), 220);
    view.wheel(400, 50, -1);
    EXPECT_FLOAT_EQ(view.scrolled(), 220);
    view.wheel(100, 50, -100);
    EXPECT_FLOAT_EQ(view.scrolled(), limit);
    view.scroll(2);
    EXPECT_FLOAT_EQ(view.scrolled(), limit);

    // A drag follows the pointer from a press on the page, wherever it goes.
    EXPECT_TRUE(view.pointerDown(100, 50));
    view.pointerMove(100, 60);
    EXPECT_FLOAT_EQ(view.scrolled(), limit - 20);
    view.pointerMove(100, 1000);
    EXPECT_FLOAT_EQ(view.scrolled(), 0);
    view.pointerUp();
    view.pointerMove(100, 0);
    EXPECT_FLOAT_EQ(view.scrolled(), 0);
    EXPECT_FALSE(view.pointerDown(10, 50));
    view.pointerMove(10, 0);
    EXPECT_FLOAT_EQ(view.scrolled(), 0);

    view.close();
    EXPECT_FALSE(view.pointerDown(100, 50));
    view.scroll(2);
    EXPECT_FLOAT_EQ(view.scrolled(), 0);
}

TEST_F(DesktopWebViewTest, APageThatCannotBeShownSaysSoInOneLine) {
    write("R/Localization/Text/FR/bad.html", "<p>caf\xe9</p>");
    write("R/Localization/Text/FR/empty.html", "<html><head><title>x</title></head></html>");
    const struct {
        std::string address;
        std::string message;
        std::string why;
    } cases[] = {
        {kPage, "Page introuvable \xc3\xa0 100% !", "no file " + (root / "R/Localization/Text/FR/help.html").string()},
        {"file:///android_asset/R/Localization/Text/FR/bad.html", "Page introuvable \xc3\xa0 100% !", "not UTF-8 text"},
        {"file:///android_asset/R/Localization/Text/FR/empty.html", "Page introuvable \xc3\xa0 100% !",
         "no heading, paragraph or list item"},
        // No English catalogue here: the host's own words.
        {"file:///android_asset/R/Localization/Text/EN/help.html", DesktopWebView::kMissingPageFallback, "no file"},
        {"http://example.org/Localization/Text/FR/help.html", "Page introuvable \xc3\xa0 100% !",
         "not a packaged asset"},
    };
    for (const auto& c : cases) {
        log.clear();
        open(c.address);
        EXPECT_TRUE(view.isOpen()) << c.address;
        EXPECT_FALSE(view.showsPage()) << c.address;
        EXPECT_EQ(texts(), std::vector<std::string>{c.message}) << c.address;
        EXPECT_EQ(view.shownTexts()[0].lines, 1u);
        EXPECT_EQ(engine::Director::getInstance()->getOverlay(), view.overlay());
        const std::string reason = "cannot show " + c.address + ": " + c.why;
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.rfind(reason, 0) == 0;
        })) << reason;
        EXPECT_FLOAT_EQ(view.scrollLimit(), 0);
    }
}

TEST_F(DesktopWebViewTest, OpeningAgainReplacesTheOpenPage) {
    write("R/Localization/Text/FR/help.html", "<p>first</p>");
    write("R/Localization/Text/FR/other.html", "<p>second</p>");
    open();
    engine::Node* first = view.overlay();
    open("file:///android_asset/R/Localization/Text/FR/other.html");
    EXPECT_NE(view.overlay(), first);
    EXPECT_EQ(engine::Director::getInstance()->getOverlay(), view.overlay());
    EXPECT_EQ(texts(), std::vector<std::string>{"second"});
}

TEST_F(DesktopWebViewTest, TheStyleSheetSizesTheTextByTheViewAndServesItsFont) {
    // 300 device pixels wide: 10vw is 30 pixels, 60 design units here.
    write("fonts/Page.ttf", "not read here");
    write("R/Localization/Text/FR/help.html",
          "<html><head><style>@font-face{font-family:'Page';src:url(../../../../fonts/Page.ttf)}\n"
          "body{font-family:Page,sans-serif;margin:2vw;font-size:5vw}h1{font-size:2em}li{margin:1vw 0}</style>"
          "</head><body><h1>Titre</h1><p>un</p><ul><li>a</li><li>b</li></ul></body></html>");
    open();
    ASSERT_TRUE(view.showsPage());
    EXPECT_EQ(view.font(), (root / "fonts/Page.ttf").string());
    const std::vector<DesktopWebView::ShownText>& shown = view.shownTexts();
    ASSERT_EQ(shown.size(), 4u);
    // Margin 6 pixels (12 units); the heading 30 pixels (60 units, 75 tall
    // in the headless font) with its 0.67 em margin above it.
    EXPECT_FLOAT_EQ(shown[0].left, 12);
    EXPECT_FLOAT_EQ(shown[0].top, 30 * 0.67f * 2);
    EXPECT_FLOAT_EQ(shown[0].height, 75);
    // The paragraph's own margin (its text's size, 15 pixels) collapses
    // into the heading's larger one.
    EXPECT_FLOAT_EQ(shown[1].top, shown[0].top + 75 + 30 * 0.67f * 2);
    // Items 3 pixels apart, indented by two of the text's size.
    EXPECT_FLOAT_EQ(shown[3].top, shown[2].top + shown[2].height + 6);
    EXPECT_FLOAT_EQ(shown[2].left, 12 + 60);

    // Without the file beside the page, the text keeps the usual family.
    write("R/Localization/Text/FR/other.html",
          "<style>@font-face{font-family:Gone;src:url(Gone.ttf)}body{font-family:Gone}</style><p>x</p>");
    open("file:///android_asset/R/Localization/Text/FR/other.html");
    EXPECT_EQ(view.font(), "Arial");
}

TEST_F(DesktopWebViewTest, APageTallerThanItsViewShowsAScrollBarThatFollowsIt) {
    write("R/Localization/Text/FR/help.html", "<p>court</p>");
    open();
    EXPECT_EQ(view.scrollBar(), nullptr) << "a page that fits shows no bar";

    std::string items;
    for (int i = 0; i < 12; ++i) items += "<li>item " + std::to_string(i) + "</li>";
    write("R/Localization/Text/FR/help.html", "<ul>" + items + "</ul>");
    open();
    ASSERT_NE(view.scrollBar(), nullptr);
    // The thumb: the second untextured quad, the track the first.
    auto thumb = [] {
        std::vector<engine::QuadCommand> bar;
        for (const engine::QuadCommand& quad : engine::HeadlessBackend::shared().lastFrame())
            if (quad.texture == 0) bar.push_back(quad);
        EXPECT_EQ(bar.size(), 2u);
        return bar.size() == 2 ? bar[1] : engine::QuadCommand();
    };
    runFrames(1);
    const engine::QuadCommand top = thumb();
    // Along the view's right edge (design 640), 6 pixels (12 units) wide,
    // from the view's top (700) down by the part of the page in view.
    EXPECT_FLOAT_EQ(top.corners[3].x, 640);
    EXPECT_FLOAT_EQ(top.corners[3].x - top.corners[2].x, 12);
    EXPECT_FLOAT_EQ(top.corners[3].y, 700);
    const float length = top.corners[3].y - top.corners[1].y;
    EXPECT_GT(length, 0);
    EXPECT_LT(length, 200);
    view.wheel(100, 50, -100);
    runFrames(1);
    const engine::QuadCommand bottom = thumb();
    EXPECT_FLOAT_EQ(bottom.corners[1].y, 500) << "at the page's end the thumb reaches the view's bottom";
    EXPECT_FLOAT_EQ(bottom.corners[3].y - bottom.corners[1].y, length);
}

}  // namespace
