#include "engine/backend/FontFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An asset root and a system font folder of small files, the search paths
// pointed at the root, and the log captured.
class FontLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        mRoot = fs::path(::testing::TempDir()) / ("fonts_" + std::to_string(::getpid()));
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "assets/fonts");
        fs::create_directories(mRoot / "system");
        mSaved = FileUtils::shared().getSearchPaths();
        FileUtils::shared().setSearchPaths({(mRoot / "assets").string()});
        setLogSink([this](const LogLine& line) { mLines.push_back(line.text); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        FileUtils::shared().setSearchPaths(mSaved);
        fs::remove_all(mRoot);
    }
    std::string put(const std::string& relative) {
        const fs::path path = mRoot / relative;
        std::ofstream(path) << "font";
        return path.string();
    }
    void mapFamily(const std::string& family, const std::string& file) {
        std::ofstream(mRoot / "assets/fonts/families.plist")
            << "<plist version=\"1.0\"><dict><key>" << family << "</key><string>" << file << "</string></dict></plist>";
    }
    std::string system() const { return (mRoot / "system").string(); }

    fs::path mRoot;
    std::vector<std::string> mSaved;
    std::vector<std::string> mLines;
};

TEST_F(FontLocatorTest, NamesResolveInTheAssetsFirstThenTheSystemFolder) {
    const std::string fallback = put("assets/fonts/LiberationSans-Regular.ttf");
    const std::string ownFile = put("assets/fonts/Marker Felt.ttf");
    const std::string mapped = put("assets/fonts/Stand-In.ttf");
    mapFamily("Arial", "Stand-In.ttf");
    const std::string systemNamed = put("system/Roboto.ttf");
    const std::string systemRegular = put("system/DroidSans-Regular.ttf");
    const std::string systemFile = put("system/Extra.ttf");
    put("system/Marker Felt.ttf");  // the assets' own wins

    FontLocator fonts(system());
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"Marker Felt", ownFile},      {"fonts/Marker Felt.ttf", ownFile}, {"Arial", mapped}, {"Roboto", systemNamed},
        {"Droid Sans", systemRegular}, {"fonts/Extra.ttf", systemFile},    {"Nowhere", ""},   {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(fonts.find(c.name), c.expected) << '"' << c.name << '"';
    EXPECT_EQ(fonts.fallback(), fallback);
    // Without a system folder (a desktop build) only the assets count.
    EXPECT_EQ(FontLocator("").find("Roboto"), "");
}

TEST_F(FontLocatorTest, AMissingFontIsDrawnWithTheFallbackAndLoggedOnce) {
    const std::string fallback = put("assets/fonts/LiberationSans-Regular.ttf");
    FontLocator fonts("");
    EXPECT_EQ(fonts.locate("Nowhere"), fallback);
    EXPECT_EQ(fonts.locate("Nowhere"), fallback);
    EXPECT_EQ(fonts.locate("Elsewhere"), fallback);
    ASSERT_EQ(mLines.size(), 2u);
    EXPECT_NE(mLines[0].find("\"Nowhere\""), std::string::npos) << mLines[0];

    fs::remove(fallback);
    EXPECT_EQ(fonts.locate("Gone"), "");
    EXPECT_EQ(mLines.size(), 3u);
}

// The shipped assets carry a font for the family the layouts and
// catalogues name, and the fallback, with its licence beside it.
TEST(ShippedFonts, ArialAndTheFallbackAreInTheAssets) {
    const std::vector<std::string> saved = FileUtils::shared().getSearchPaths();
    FileUtils::shared().setSearchPaths({TINTPOOL_ASSETS});
    FontLocator fonts("");
    const std::string arial = fonts.find("Arial");
    EXPECT_NE(arial.find("fonts/LiberationSans-Regular.ttf"), std::string::npos) << arial;
    EXPECT_FALSE(fonts.fallback().empty());
    EXPECT_TRUE(FileUtils::shared().isFileExist("fonts/LiberationSans-LICENSE.txt"));
    FileUtils::shared().setSearchPaths(saved);
}

}  // namespace
}  // namespace engine
