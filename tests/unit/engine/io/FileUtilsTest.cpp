#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IoTestSupport.h"
#include "engine/io/FileUtils.h"
#include "engine/io/FolderAssetSource.h"

namespace {

using engine::FileUtils;
using iotest::fixture;

class FileUtilsTest : public iotest::IoTest {};

TEST_F(FileUtilsTest, LocalisedPathReplacesOnlyTheFirstEnFolder) {
    FileUtils& files = FileUtils::shared();
    ASSERT_TRUE(files.setLanguage(2));  // FR
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"Localization/EN/string.xml", "Localization/FR/string.xml"},
        {"Localization/Text/EN/data.xml", "Localization/Text/FR/data.xml"},
        {"a/EN/b/EN/c.xml", "a/FR/b/EN/c.xml"},
        {"/EN/abs.xml", "/FR/abs.xml"},
        {"EN/top.xml", "EN/top.xml"},
        {"Localization/EN", "Localization/EN"},
        {"Localization/ENG/x.xml", "Localization/ENG/x.xml"},
        {"Localization/en/x.xml", "Localization/en/x.xml"},
    };
    for (const Case& c : cases) EXPECT_EQ(files.localisedPath(c.path), c.expected) << c.path;

    ASSERT_TRUE(files.setLanguage(0));
    EXPECT_EQ(files.localisedPath("Localization/EN/string.xml"), "Localization/EN/string.xml");
}

TEST_F(FileUtilsTest, ReadsTheCurrentLanguageFolder) {
    FileUtils& files = FileUtils::shared();
    EXPECT_EQ(files.getStringFromFile("Localization/EN/greeting.txt"), "hello\n");
    ASSERT_TRUE(files.setLanguage(2));
    EXPECT_EQ(files.getStringFromFile("Localization/EN/greeting.txt"), "bonjour\n");
    EXPECT_EQ(files.fullPathForFilename("Localization/EN/greeting.txt"),
              fixture("assets") + "/Localization/FR/greeting.txt");
}

// Steps run in order, each from the state the previous one left.
TEST_F(FileUtilsTest, APrefixNamesItsCodeInEitherCase) {
    EXPECT_EQ(FileUtils::languageCodeOf("EN"), 0);
    EXPECT_EQ(FileUtils::languageCodeOf("zh"), 1);
    EXPECT_EQ(FileUtils::languageCodeOf("De"), 4);
    EXPECT_EQ(FileUtils::languageCodeOf("RU"), 6);
    for (const char* unknown : {"PT", "", "E", "ENG", "E\xC3"})
        EXPECT_EQ(FileUtils::languageCodeOf(unknown), -1) << unknown;
}

TEST_F(FileUtilsTest, SetLanguageMapsCodesAndProbesTheFolder) {
    struct Step {
        int code;
        bool accepted;
        const char* prefix;
        bool logsProbe;
    };
    const Step steps[] = {
        {2, true, "FR", false},   // probe present
        {4, false, "DE", false},  // probe present but empty
        {1, false, "ZH", true},   // no probe: the prefix stays set all the same
        {0, true, "EN", false},
        {2, true, "FR", false},
        {7, false, "FR", false},  // unmapped codes leave the prefix
                                  // alone
        {-1, false, "FR", false},
        {6, false, "RU", true},
        {3, false, "IT", true},
        {5, false, "ES", true},
    };
    FileUtils& files = FileUtils::shared();
    for (const Step& step : steps) {
        mLines.clear();
        EXPECT_EQ(files.setLanguage(step.code), step.accepted) << step.code;
        EXPECT_EQ(files.getLanguagePrefix(), step.prefix) << step.code;
        std::vector<std::string> logged = errors("FileUtils");
        if (step.logsProbe) {
            ASSERT_EQ(logged.size(), 1u) << step.code;
            EXPECT_NE(logged[0].find(std::string("Localization/") + step.prefix + "/test.lang"), std::string::npos)
                << logged[0];
        } else {
            EXPECT_TRUE(logged.empty()) << step.code;
        }
    }
}

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheNameWins) {
    FileUtils& files = FileUtils::shared();
    const std::string assets = fixture("assets");
    const std::string extra = fixture("extra");

    files.setSearchPaths({assets, extra});
    EXPECT_EQ(files.getStringFromFile("shared.txt"), "from assets\n");
    EXPECT_EQ(files.fullPathForFilename("only_extra.txt"), extra + "/only_extra.txt");

    files.addSearchPath(extra + "/", true);
    EXPECT_EQ(files.getSearchPaths().front(), extra + "/");
    EXPECT_EQ(files.getStringFromFile("shared.txt"), "from extra\n");
    EXPECT_EQ(files.fullPathForFilename("shared.txt"), extra + "/shared.txt");

    // Adding a listed path again moves it rather than listing it twice.
    files.addSearchPath(assets, true);
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{assets, extra + "/", extra}));
    EXPECT_EQ(files.getStringFromFile("shared.txt"), "from assets\n");

    EXPECT_EQ(files.fullPathForFilename("absent.txt"), "");
    EXPECT_FALSE(files.isFileExist("absent.txt"));
    EXPECT_FALSE(files.isFileExist("Localization"));  // a folder is not a file
    EXPECT_FALSE(files.isFileExist(""));
}

TEST_F(FileUtilsTest, AbsolutePathIsTakenAsItStands) {
    FileUtils& files = FileUtils::shared();
    files.setSearchPaths({});
    const std::string absolute = fixture("extra/shared.txt");
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files.getStringFromFile(absolute), "from extra\n");
    EXPECT_EQ(files.fullPathForFilename(fixture("extra/absent.txt")), "");
    EXPECT_EQ(files.fullPathForFilename("shared.txt"), "");
}

TEST_F(FileUtilsTest, RelativeFolderYieldsFullPathsThatReadBack) {
    FileUtils& files = FileUtils::shared();
    const std::string extra = fixture("extra");
    const size_t cut = extra.rfind('/');
    char saved[4096];
    ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(::chdir(extra.substr(0, cut).c_str()), 0);
    files.setSearchPaths({extra.substr(cut + 1)});
    const std::string full = files.fullPathForFilename("only_extra.txt");
    EXPECT_EQ(::chdir(saved), 0);

    EXPECT_EQ(full, extra + "/only_extra.txt");
    EXPECT_EQ(files.getStringFromFile(full), files.getStringFromFile(extra + "/only_extra.txt"));
    EXPECT_FALSE(files.getStringFromFile(full).empty());
}

TEST_F(FileUtilsTest, TextModeDropsCarriageReturnsBeforeLineFeedsOnly) {
    const std::string dir = ::testing::TempDir();
    const std::string name = "fileutils_modes_" + std::to_string(::getpid()) + ".txt";
    const std::string raw("a\r\nb\rc\r\r\n\0d\r", 12);
    std::FILE* file = std::fopen((dir + name).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(raw.data(), 1, raw.size(), file), raw.size());
    std::fclose(file);
    FileUtils& files = FileUtils::shared();
    files.setSearchPaths({dir});

    std::vector<uint8_t> bytes;
    EXPECT_TRUE(files.getData(name, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), raw);
    EXPECT_EQ(files.getDataFromFile(name), bytes);

    std::string text;
    EXPECT_TRUE(files.getText(name, text));
    EXPECT_EQ(text, std::string("a\nb\rc\r\n\0d\r", 10));
    EXPECT_EQ(files.getStringFromFile(name), text);
    std::remove((dir + name).c_str());
}

TEST_F(FileUtilsTest, EmptyFileReadsAsNoBytes) {
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_TRUE(FileUtils::shared().getData("Localization/DE/test.lang", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(errors("FileUtils").empty());
}

TEST_F(FileUtilsTest, MissingFileIsLoggedOnlyWithTheNotificationOn) {
    FileUtils& files = FileUtils::shared();
    for (bool notify : {true, false}) {
        mLines.clear();
        files.setPopupNotify(notify);
        std::vector<uint8_t> bytes{1};
        std::string text = "stale";
        EXPECT_FALSE(files.getData("absent.bin", bytes));
        EXPECT_FALSE(files.getText("absent.txt", text));
        EXPECT_TRUE(bytes.empty());
        EXPECT_TRUE(text.empty());
        EXPECT_TRUE(files.getDataFromFile("absent.bin").empty());
        std::vector<std::string> logged = errors("FileUtils");
        if (notify) {
            ASSERT_EQ(logged.size(), 3u);
            EXPECT_NE(logged[0].find("absent.bin"), std::string::npos) << logged[0];
            EXPECT_NE(logged[1].find("absent.txt"), std::string::npos) << logged[1];
        } else {
            EXPECT_TRUE(mLines.empty());
        }
    }
}

}  // namespace

// A package held in memory, as a seat's asset manager serves it.
class MemoryAssets : public engine::AssetSource {
public:
    std::map<std::string, std::string> files;
    mutable std::vector<std::string> asked;

    long long size(const std::string& name) const override {
        asked.push_back(name);
        auto found = files.find(name);
        return found == files.end() ? -1 : static_cast<long long>(found->second.size());
    }
    bool read(const std::string& name, std::vector<uint8_t>& out) const override {
        auto found = files.find(name);
        if (found == files.end()) return false;
        out.assign(found->second.begin(), found->second.end());
        return true;
    }
    std::vector<std::string> list(const std::string& folder) const override {
        std::vector<std::string> names;
        for (const auto& file : files)
            if (file.first.rfind(folder + "/", 0) == 0) names.push_back(file.first.substr(folder.size() + 1));
        return names;
    }
};

// Puts the file system back as the source for the tests after.
class AssetSourceTest : public FileUtilsTest {
protected:
    void TearDown() override {
        FileUtils::shared().setAssetSource(std::make_shared<engine::FolderAssetSource>());
        FileUtilsTest::TearDown();
    }
};

TEST_F(AssetSourceTest, ThePackageIsReadThroughItsSourceAndTheDeviceByPath) {
    auto assets = std::make_shared<MemoryAssets>();
    assets->files = {{"01config.xml", "root"},
                     {"Resource1280x720/Layouts/menu.xml", "layout"},
                     {"Localization/FR/test.lang", "fr"},
                     {"Localization/FR/words.txt", "mots\r\n"}};
    FileUtils& files = FileUtils::shared();
    files.setAssetSource(assets);
    EXPECT_EQ(files.getSearchPaths(), std::vector<std::string>{""}) << "the package root alone";
    files.addSearchPath("Resource1280x720/");

    EXPECT_EQ(files.fullPathForFilename("01config.xml"), "01config.xml");
    EXPECT_EQ(files.fullPathForFilename("Layouts/menu.xml"), "Resource1280x720/Layouts/menu.xml");
    EXPECT_EQ(files.getStringFromFile("Layouts/menu.xml"), "layout");
    EXPECT_FALSE(files.isFileExist("absent.xml"));
    EXPECT_EQ(files.listFolder("Localization/FR"), (std::vector<std::string>{"test.lang", "words.txt"}));

    ASSERT_TRUE(files.setLanguage(2));
    EXPECT_EQ(files.getStringFromFile("Localization/EN/words.txt"), "mots\n");

    // The device's own storage is no part of the package.
    const std::string device = fixture("extra/shared.txt");
    assets->asked.clear();
    EXPECT_TRUE(files.isFileExist(device));
    EXPECT_FALSE(files.getDataFromFile(device).empty());
    EXPECT_TRUE(assets->asked.empty());
}
