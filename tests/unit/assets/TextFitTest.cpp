// Every catalogue text in every text box of every layout, in every language
// and resolution folder, laid out as its text node lays it out, with the
// real fonts: none may be wider or taller than its box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/LabelTTF.h"
#include "unit/assets/ShippedTexts.h"

namespace {

class TextFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::FileUtils::shared().setSearchPaths({shipped::assets().string() + "/"});
    }
};

// "gameover.xml StrGameOver1 (600 x 70): 2 lines, 612 x 68" for a text that
// does not fit; empty when it does.
std::string misfit(const shipped::TextBox& box, const shipped::CatalogueText& text) {
    engine::LabelTTF* label = engine::LabelTTF::create(text.text, text.font, text.size, engine::Size(box.width, 0),
                                                       engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    float widest = 0;
    for (size_t line = 0; line < label->getLineCount(); ++line)
        widest = std::max(widest, label->getLineRect(line).size.width);
    const float height = label->getContentSize().height;
    if (widest <= box.width && height <= box.height) return std::string();
    char report[256];
    std::snprintf(report, sizeof report, "%s %s (%g x %g): %zu lines, %g x %g \"%s\"", box.layout.c_str(),
                  box.textId.c_str(), box.width, box.height, label->getLineCount(), widest, height, text.text.c_str());
    return report;
}

TEST_F(TextFitTest, EveryTextFitsItsBoxInEveryLanguageAndResolution) {
    const std::vector<std::string> languages = shipped::languages();
    ASSERT_EQ(languages.size(), 7u) << "EN, ZH, FR, IT, DE, ES and RU";
    const auto english = shipped::catalogue("EN");
    size_t laidOut = 0;
    for (const std::string& folder : shipped::resolutionFolders()) {
        const std::vector<shipped::TextBox> boxes = shipped::textBoxes(folder);
        ASSERT_FALSE(boxes.empty()) << folder;
        for (const std::string& language : languages) {
            const auto texts = shipped::catalogue(language);
            std::vector<std::string> misfits;
            for (const shipped::TextBox& box : boxes) {
                auto text = texts.find(box.textId);
                if (text == texts.end()) {
                    // Fields the screens fill have no text of their own.
                    if (english.count(box.textId)) misfits.push_back(box.textId + ": not translated");
                    continue;
                }
                ++laidOut;
                const std::string report = misfit(box, text->second);
                if (!report.empty()) misfits.push_back(report);
            }
            std::string listed;
            for (const std::string& report : misfits) listed += "\n  " + report;
            EXPECT_TRUE(misfits.empty()) << folder << " " << language << ":" << listed;
        }
    }
    // Each folder's menus and lobby hold some twenty texts.
    EXPECT_GE(laidOut, 3u * 7u * 19u);
}

}  // namespace
