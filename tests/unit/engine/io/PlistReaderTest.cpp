#include <string>
#include <vector>

#include "IoTestSupport.h"
#include "engine/io/PlistReader.h"

namespace {

using engine::PlistReader;
using engine::Value;
using engine::ValueMap;

class PlistReaderTest : public iotest::IoTest {
protected:
    static Value parse(const std::string& xml) { return PlistReader::parse(xml.data(), xml.size()); }

    static std::string nestedArrays(int depth) {
        std::string xml = "<plist>";
        for (int i = 0; i < depth; ++i) xml += "<array>";
        xml += "<string>deep</string>";
        for (int i = 0; i < depth; ++i) xml += "</array>";
        return xml + "</plist>";
    }
};

TEST_F(PlistReaderTest, KeepsFileOrderAndScalarsAsText) {
    Value root = PlistReader::readFile("sample.plist");
    ASSERT_EQ(root.getType(), Value::Type::Dictionary);
    const ValueMap& map = root.asDictionary();

    std::vector<std::string> keys;
    for (const ValueMap::Entry& entry : map) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid", "title", "on", "off", "blob", "when", "frames"}));

    // integer, real and string all read alike, each keeping its own text.
    for (const char* key : {"zeta", "alpha", "mid"}) {
        ASSERT_NE(map.find(key), nullptr) << key;
        EXPECT_EQ(map.find(key)->getType(), Value::Type::Scalar) << key;
        EXPECT_EQ(map.find(key)->asInt(), 120) << key;
        EXPECT_FLOAT_EQ(map.find(key)->asFloat(), 120.0f) << key;
    }
    EXPECT_EQ(map.find("alpha")->asString(), "120.0");

    // expat splits this text around each entity and at the line break.
    EXPECT_EQ(map.find("title")->asString(), "Fish & Chips <3>\nsecond line");
    EXPECT_TRUE(errors("PlistReader").empty());
}

TEST_F(PlistReaderTest, ReadsBooleansDataAndDates) {
    ValueMap map = PlistReader::readDictionary("sample.plist");
    ASSERT_TRUE(map.contains("on") && map.contains("off") && map.contains("blob") && map.contains("when"));
    EXPECT_EQ(map.find("on")->getType(), Value::Type::Boolean);
    EXPECT_TRUE(map.find("on")->asBool());
    EXPECT_EQ(map.find("off")->getType(), Value::Type::Boolean);
    EXPECT_FALSE(map.find("off")->asBool());
    EXPECT_EQ(map.find("blob")->getType(), Value::Type::Data);
    EXPECT_EQ(map.find("blob")->asString(), std::string("Hello\0\xff", 7));
    EXPECT_EQ(map.find("when")->getType(), Value::Type::Date);
    EXPECT_EQ(map.find("when")->asString(), "2024-01-02T03:04:05Z");
}

TEST_F(PlistReaderTest, ReadsNestedArraysAndDictionaries) {
    ValueMap map = PlistReader::readDictionary("sample.plist");
    const Value* frames = map.find("frames");
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->getType(), Value::Type::Array);
    const engine::ValueVector& items = frames->asArray();
    ASSERT_EQ(items.size(), 4u);

    ASSERT_EQ(items[0].getType(), Value::Type::Dictionary);
    const ValueMap& first = items[0].asDictionary();
    EXPECT_EQ(first.find("name")->asString(), "a.png");
    const Value* rect = first.find("rect");
    ASSERT_NE(rect, nullptr);
    ASSERT_EQ(rect->asArray().size(), 2u);
    EXPECT_EQ(rect->asArray()[0].asInt(), 1);
    EXPECT_EQ(rect->asArray()[1].asInt(), 2);

    EXPECT_EQ(items[1].getType(), Value::Type::Array);
    EXPECT_TRUE(items[1].asArray().empty());
    EXPECT_EQ(items[2].getType(), Value::Type::Dictionary);
    EXPECT_TRUE(items[2].asDictionary().empty());
    EXPECT_EQ(items[3].getType(), Value::Type::Scalar);
    EXPECT_EQ(items[3].asString(), "");
}

TEST_F(PlistReaderTest, RootWithoutThePlistWrapperAndDuplicateKeys) {
    Value root = parse(
        "<dict><key>a</key><string>1</string><key>b</key><string>2</string>"
        "<key>a</key><string>3</string></dict>");
    ASSERT_EQ(root.getType(), Value::Type::Dictionary);
    ASSERT_EQ(root.asDictionary().size(), 2u);
    EXPECT_EQ(root.asDictionary().entries()[0].first, "a");
    EXPECT_EQ(root.asDictionary().entries()[0].second.asString(), "3");
}

TEST_F(PlistReaderTest, BadInputGivesAnEmptyResultAndALogLine) {
    struct Case {
        const char* what;
        std::string xml;
    };
    const Case cases[] = {
        {"empty input", ""},
        {"not XML", "hello"},
        {"mismatched tags", "<plist><dict></plist>"},
        {"truncated", "<plist><dict><key>a</key><string>b"},
        {"undefined entity", "<plist><string>&bogus;</string></plist>"},
        {"unknown element", "<plist><dict><key>a</key><float>1</float></dict></plist>"},
        {"key without a value", "<plist><dict><key>a</key></dict></plist>"},
        {"key after key", "<plist><dict><key>a</key><key>b</key><true/></dict></plist>"},
        {"value without a key", "<plist><dict><string>x</string></dict></plist>"},
        {"key in an array", "<plist><array><key>a</key></array></plist>"},
        {"element inside a string", "<plist><string>a<dict/></string></plist>"},
        {"two root objects", "<plist><string>a</string><string>b</string></plist>"},
        {"no object", "<plist version=\"1.0\"/>"},
        {"bad base64", "<plist><data>SGV*bG8=</data></plist>"},
        {"plist inside a dict", "<dict><key>a</key><plist/></dict>"},
    };
    for (const Case& c : cases) {
        mLines.clear();
        Value root = parse(c.xml);
        EXPECT_EQ(root.getType(), Value::Type::None) << c.what;
        EXPECT_EQ(errors("PlistReader").size(), 1u) << c.what;
    }
}

TEST_F(PlistReaderTest, NestingIsLimitedToMaxDepth) {
    Value root = parse(nestedArrays(PlistReader::kMaxDepth));
    const Value* level = &root;
    for (int i = 0; i < PlistReader::kMaxDepth; ++i) {
        ASSERT_EQ(level->getType(), Value::Type::Array) << i;
        ASSERT_EQ(level->asArray().size(), 1u) << i;
        level = &level->asArray()[0];
    }
    EXPECT_EQ(level->asString(), "deep");
    EXPECT_TRUE(errors("PlistReader").empty());

    EXPECT_TRUE(parse(nestedArrays(PlistReader::kMaxDepth + 1)).isNull());
    std::vector<std::string> logged = errors("PlistReader");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("256"), std::string::npos) << logged[0];

    // Much deeper input fails the same way, with a single report.
    mLines.clear();
    EXPECT_TRUE(parse(nestedArrays(100000)).isNull());
    EXPECT_EQ(errors("PlistReader").size(), 1u);
}

TEST_F(PlistReaderTest, MissingFileAndNonDictionaryRoot) {
    EXPECT_TRUE(PlistReader::readFile("absent.plist").isNull());
    std::vector<std::string> logged = errors("PlistReader");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("absent.plist"), std::string::npos) << logged[0];
    EXPECT_TRUE(PlistReader::readDictionary("absent.plist").empty());

    mLines.clear();
    EXPECT_EQ(PlistReader::readFile("list.plist").getType(), Value::Type::Array);
    EXPECT_TRUE(PlistReader::readDictionary("list.plist").empty());
    EXPECT_EQ(errors("PlistReader").size(), 1u);
}

}  // namespace
