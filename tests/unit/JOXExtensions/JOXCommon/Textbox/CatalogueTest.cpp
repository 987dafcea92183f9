#include <optional>

#include "JOXExtensions/JOXCommon/Textbox/CatalogueText.h"
#include "JOXExtensions/JOXCommon/Textbox/DataCache.h"
#include "JOXExtensions/JOXCommon/Textbox/FormattingCache.h"
#include "JOXExtensions/JOXCommon/Textbox/TextCache.h"
#include "TextboxTest.h"

namespace {

using jox::Data;
using jox::DataCache;
using jox::FormattingCache;
using jox::TextCache;
using jox::TextFormatting;
using textboxtest::Box;

const char* const kDataTitle = "JOXExtensions/JOXCommon/Textbox/DataCache";
const char* const kFormattingTitle = "JOXExtensions/JOXCommon/Textbox/FormattingCache";
const char* const kTextTitle = "JOXExtensions/JOXCommon/Textbox/TextCache";

const std::vector<Box> kDataBoxes = {
    {"Invalid id in data.xml", kDataTitle},           {"type for BadNoType not found", kDataTitle},
    {"unknown type Text for BadCapital", kDataTitle}, {"text for BadNoResource not found", kDataTitle},
    {"type for BadNotDict not found", kDataTitle},
};
const std::vector<Box> kFormattingBoxes = {
    {"Invalid id in formating.xml", kFormattingTitle},  {"type for BadNoType not found", kFormattingTitle},
    {"unknown type png for BadType", kFormattingTitle}, {"font for BadNoFont not found", kFormattingTitle},
    {"size for BadNoSize not found", kFormattingTitle},
};
const std::vector<Box> kTextBoxes = {
    {"formating-id for  TxtNoFormatting not found", kTextTitle},
    {"formating-id Nope for  TxtUnknownFormatting not found", kTextTitle},
    {"formating-id for  TxtNeither not found", kTextTitle},
    {"Invalid id in string.xml", kTextTitle},
};

TEST(CatalogueTextTest, OnlyDoublePercentSignsCollapse) {
    const std::pair<const char*, const char*> cases[] = {
        {"100%% done", "100% done"},
        {"%s and %d", "%s and %d"},
        {"%%s", "%s"},
        {"%%%", "%%"},
        {"a%%%%b", "a%%b"},
        {"%", "%"},
        {"ends with %", "ends with %"},
        {"", ""},
        {"%n%x%p%.999999f", "%n%x%p%.999999f"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(jox::ResolvePercentEscapes(in), out) << in;
}

class CatalogueTest : public textboxtest::TextboxTest {};

TEST_F(CatalogueTest, DataCatalogueLoadsGoodEntriesAndReportsEachFault) {
    DataCache* cache = DataCache::sharedDataCache();
    cache->CacheDataFromFile();

    EXPECT_EQ(boxes(), kDataBoxes);
    struct Expected {
        const char* id;
        int type;
        const char* text;
    };
    const Expected loaded[] = {
        {"StrHello", Data::kTypeText, "Hello"},       {"StrPercent", Data::kTypeText, "100% done"},
        {"StrLiteral", Data::kTypeText, "%s and %d"}, {"StrEmpty", Data::kTypeText, ""},
        {"PicSheet", Data::kTypeFile, "sheet"},       {"StrLast", Data::kTypeText, "Last"},
    };
    for (const Expected& e : loaded) {
        const Data* data = cache->searchDataForID(e.id);
        ASSERT_NE(data, nullptr) << e.id;
        EXPECT_EQ(data->getID(), e.id);
        EXPECT_EQ(data->getType(), e.type) << e.id;
        EXPECT_EQ(data->getText(), e.text) << e.id;
    }
    for (const char* id : {"", "BadNoType", "BadCapital", "BadNoResource", "BadNotDict"})
        EXPECT_EQ(cache->searchDataForID(id), nullptr) << id;
}

TEST_F(CatalogueTest, FormattingCatalogueLoadsGoodEntriesAndReportsEachFault) {
    FormattingCache* cache = FormattingCache::sharedFormattingCache();
    cache->CacheTextFormattingFromFile();

    EXPECT_EQ(boxes(), kFormattingBoxes);
    struct Expected {
        const char* id;
        int type;
        const char* font;
        float size;
    };
    const Expected loaded[] = {
        {"FmtTTF", TextFormatting::kTypeTTF, "Arial", 24},
        {"FmtBMP", TextFormatting::kTypeBMP, "fonts/score.fnt", 1.5f},
        {"FmtImage", TextFormatting::kTypeImage, "pic.png", 1.0f},  // no size needed
        {"FmtSheet", TextFormatting::kTypeBMP, "Sprites/sheet.plist;frame_a.png", 1},
        {"FmtPercentFont", TextFormatting::kTypeTTF, "Arial%Bold", 12},
    };
    for (const Expected& e : loaded) {
        const TextFormatting* formatting = cache->searchTextFormattingForID(e.id);
        ASSERT_NE(formatting, nullptr) << e.id;
        EXPECT_EQ(formatting->getType(), e.type) << e.id;
        EXPECT_EQ(formatting->getFont(), e.font) << e.id;
        EXPECT_FLOAT_EQ(formatting->getSize(), e.size) << e.id;
    }
    for (const char* id : {"", "BadNoType", "BadType", "BadNoFont", "BadNoSize"})
        EXPECT_EQ(cache->searchTextFormattingForID(id), nullptr) << id;
}

TEST_F(CatalogueTest, TextCatalogueLoadsTheOtherTwoFirstAndLinksTheirRecords) {
    TextCache::sharedTextCache()->CacheTextFromFile();

    std::vector<Box> expected = kDataBoxes;
    expected.insert(expected.end(), kFormattingBoxes.begin(), kFormattingBoxes.end());
    expected.insert(expected.end(), kTextBoxes.begin(), kTextBoxes.end());
    EXPECT_EQ(boxes(), expected);

    DataCache* data = DataCache::sharedDataCache();
    FormattingCache* formatting = FormattingCache::sharedFormattingCache();
    struct Expected {
        const char* id;
        const Data* data;
        const TextFormatting* formatting;
        std::optional<std::string> dimension;
    };
    const Expected loaded[] = {
        {"StrHello", data->searchDataForID("StrHello"), formatting->searchTextFormattingForID("FmtTTF"), "RightTop"},
        {"StrPercent", data->searchDataForID("StrPercent"), formatting->searchTextFormattingForID("FmtTTF"),
         std::nullopt},
        {"TxtBmpLower", data->searchDataForID("StrScore"), formatting->searchTextFormattingForID("FmtBMP"), "lefttop"},
        // Kept although its formatting is unknown.
        {"TxtUnknownFormatting", data->searchDataForID("StrHello"), nullptr, "LeftTop"},
        // Its content is set from elsewhere.
        {"TxtExternal", nullptr, formatting->searchTextFormattingForID("FmtTTF"), "LeftBottom"},
        {"StrLast", data->searchDataForID("StrLast"), formatting->searchTextFormattingForID("FmtPercentFont"),
         std::nullopt},
    };
    for (const Expected& e : loaded) {
        const jox::Text* text = TextCache::sharedTextCache()->searchTextForID(e.id);
        ASSERT_NE(text, nullptr) << e.id;
        EXPECT_EQ(text->getData(), e.data) << e.id;
        EXPECT_EQ(text->getFormatting(), e.formatting) << e.id;
        EXPECT_EQ(text->getDimension(), e.dimension) << e.id;
    }
    EXPECT_NE(loaded[0].data, nullptr);
    EXPECT_NE(loaded[0].formatting, nullptr);
    // Unknown or skipped data drops the entry without a message of its own.
    for (const char* id : {"TxtUnknownData", "TxtSkippedData", "TxtNoFormatting", "TxtNeither", ""})
        EXPECT_EQ(TextCache::sharedTextCache()->searchTextForID(id), nullptr) << id;

    EXPECT_EQ(logged(kTextTitle),
              (std::vector<std::string>{"data-id for TxtExternal not found, must be entered externally",
                                        "data-id for TxtNeither not found, must be entered externally"}));
}

TEST_F(CatalogueTest, LookupIsExactAndCaseSensitive) {
    TextCache::sharedTextCache()->CacheTextFromFile();
    for (const char* id : {"strhello", "STRHELLO", "StrHello ", " StrHello", "StrHell", "StrHelloo"}) {
        EXPECT_EQ(TextCache::sharedTextCache()->searchTextForID(id), nullptr) << id;
        EXPECT_EQ(DataCache::sharedDataCache()->searchDataForID(id), nullptr) << id;
    }
    EXPECT_EQ(FormattingCache::sharedFormattingCache()->searchTextFormattingForID("fmtttf"), nullptr);
    EXPECT_NE(TextCache::sharedTextCache()->searchTextForID("StrHello"), nullptr);
}

TEST_F(CatalogueTest, CreateReturnsTheExistingRecordOrANewOneWithInitialValues) {
    TextCache::sharedTextCache()->CacheTextFromFile();
    DataCache* data = DataCache::sharedDataCache();
    FormattingCache* formatting = FormattingCache::sharedFormattingCache();
    TextCache* text = TextCache::sharedTextCache();

    Data* hello = data->searchDataForID("StrHello");
    EXPECT_EQ(data->createDataForID("StrHello"), hello);
    EXPECT_EQ(hello->getText(), "Hello");
    EXPECT_EQ(formatting->createTextFormattingForID("FmtTTF"), formatting->searchTextFormattingForID("FmtTTF"));
    EXPECT_EQ(text->createTextForID("StrHello"), text->searchTextForID("StrHello"));
    EXPECT_EQ(text->searchTextForID("StrHello")->getDimension(), "RightTop");

    Data* newData = data->createDataForID("NewData");
    EXPECT_EQ(data->searchDataForID("NewData"), newData);
    EXPECT_EQ(newData->getType(), Data::kTypeNone);
    EXPECT_EQ(newData->getText(), "");

    TextFormatting* newFormatting = formatting->createTextFormattingForID("NewFormatting");
    EXPECT_EQ(formatting->searchTextFormattingForID("NewFormatting"), newFormatting);
    EXPECT_EQ(newFormatting->getType(), TextFormatting::kTypeNone);
    EXPECT_EQ(newFormatting->getFont(), "default text");
    EXPECT_FLOAT_EQ(newFormatting->getSize(), 1.0f);

    jox::Text* newText = text->createTextForID("NewText");
    EXPECT_EQ(text->searchTextForID("NewText"), newText);
    EXPECT_EQ(newText->getData(), nullptr);
    EXPECT_EQ(newText->getFormatting(), nullptr);
    EXPECT_FALSE(newText->getDimension().has_value());
}

TEST_F(CatalogueTest, SecondLoadReadsNothing) {
    TextCache* text = TextCache::sharedTextCache();
    text->CacheTextFromFile();
    engine::HeadlessBackend::shared().clearRecords();
    text->createTextForID("StrHello")->setDimension(std::string("Changed"));

    // A second reading would report the faulty entries again and restore
    // the file's alignment.
    text->CacheTextFromFile();
    DataCache::sharedDataCache()->CacheDataFromFile();
    FormattingCache::sharedFormattingCache()->CacheTextFormattingFromFile();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(text->searchTextForID("StrHello")->getDimension(), "Changed");
}

TEST_F(CatalogueTest, MalformedOrMissingFilesLeaveTheCachesEmptySilentlyAndForGood) {
    for (const char* folder : {"malformed", "no-such-folder"}) {
        SCOPED_TRACE(folder);
        TextCache::sharedTextCache()->resetForTesting();
        useFolder(folder);
        TextCache::sharedTextCache()->CacheTextFromFile();
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(TextCache::sharedTextCache()->searchTextForID("StrHello"), nullptr);
        EXPECT_EQ(DataCache::sharedDataCache()->searchDataForID("StrHello"), nullptr);
        EXPECT_EQ(FormattingCache::sharedFormattingCache()->searchTextFormattingForID("FmtTTF"), nullptr);

        // Good files appearing later are not read: loading happens once.
        useFolder("catalogues");
        TextCache::sharedTextCache()->CacheTextFromFile();
        DataCache::sharedDataCache()->CacheDataFromFile();
        FormattingCache::sharedFormattingCache()->CacheTextFormattingFromFile();
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(TextCache::sharedTextCache()->searchTextForID("StrHello"), nullptr);
        EXPECT_EQ(DataCache::sharedDataCache()->searchDataForID("StrHello"), nullptr);
    }
}

TEST_F(CatalogueTest, CataloguesComeFromTheCurrentLanguageFolder) {
    iotest::setLanguagePrefix("FR");
    ASSERT_EQ(engine::FileUtils::shared().getLanguagePrefix(), "FR");
    TextCache::sharedTextCache()->CacheTextFromFile();

    const jox::Text* hello = TextCache::sharedTextCache()->searchTextForID("StrHello");
    ASSERT_NE(hello, nullptr);
    ASSERT_NE(hello->getData(), nullptr);
    ASSERT_NE(hello->getFormatting(), nullptr);
    EXPECT_EQ(hello->getData()->getText(), "Bonjour");       // Localization/Text/FR/data.xml
    EXPECT_FLOAT_EQ(hello->getFormatting()->getSize(), 20);  // Localization/FR/formating.xml
    EXPECT_EQ(hello->getDimension(), std::nullopt);          // Localization/FR/string.xml
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
