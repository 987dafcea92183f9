#include <string>
#include <vector>

#include "IoTestSupport.h"
#include "engine/io/SaxParser.h"

namespace {

using engine::SaxParser;

// Writes each event as one line: "<name a=1 b=2", ">name", "'text'".
class Recorder : public engine::SaxDelegate {
public:
    void startElement(void* context, const char* name, const char** attributes) override {
        contexts.push_back(context);
        std::string line = std::string("<") + name;
        for (const char** at = attributes; at && *at; at += 2) {
            ASSERT_NE(at[1], nullptr) << "attribute " << at[0] << " has no value";
            line += std::string(" ") + at[0] + "=" + at[1];
        }
        events.push_back(line);
    }
    void endElement(void* context, const char* name) override {
        contexts.push_back(context);
        events.push_back(std::string(">") + name);
    }
    void textHandler(void* context, const char* text, int length) override {
        contexts.push_back(context);
        std::string piece(text, static_cast<size_t>(length));
        if (piece.find_first_not_of(" \n") != std::string::npos) events.push_back("'" + piece + "'");
    }

    std::vector<std::string> events;
    std::vector<void*> contexts;
};

class SaxParserTest : public iotest::IoTest {
protected:
    bool parse(const std::string& xml) { return parser.parse(xml.data(), xml.size()); }

    SaxParser parser;
    Recorder recorder;
};

TEST_F(SaxParserTest, DeliversElementsAttributesAndJoinedText) {
    ASSERT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(&recorder);
    ASSERT_TRUE(
        parse("<?xml version=\"1.0\"?>\n"
              "<root version=\"2\">\n"
              "  <item id=\"a&amp;b\" size='3' empty=\"\"/>\n"
              "  <note>Fish &amp; chips\nand peas</note>\n"
              "</root>\n"));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "<root version=2",
                                   "<item id=a&b size=3 empty=",
                                   ">item",
                                   "<note",
                                   "'Fish & chips\nand peas'",
                                   ">note",
                                   ">root",
                               }));
    for (void* context : recorder.contexts) EXPECT_EQ(context, &parser);
}

TEST_F(SaxParserTest, KnowsOnlyTheEncodingsExpatDecodes) {
    struct Case {
        const char* encoding;
        bool known;
    };
    const Case cases[] = {
        {"UTF-8", true},         {"utf-8", true},   {"Utf-16", true},  {"iso-8859-1", true},
        {"US-ASCII", true},      {"UTF-32", false}, {"latin1", false}, {"UTF8", false},
        {"Windows-1252", false}, {"", false},       {nullptr, false},
    };
    parser.setDelegator(&recorder);
    for (const Case& c : cases) {
        const char* label = c.encoding ? c.encoding : "(null)";
        ASSERT_TRUE(parser.init("UTF-8"));
        mLines.clear();
        EXPECT_EQ(parser.init(c.encoding), c.known) << label;
        EXPECT_EQ(errors("SaxParser").empty(), c.known) << label;
        // A failed init leaves the parser unusable, whatever came before.
        if (!c.known) {
            EXPECT_FALSE(parse("<a/>")) << label;
        }
    }
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(SaxParserTest, DecodesTheChosenEncoding) {
    parser.setDelegator(&recorder);
    ASSERT_TRUE(parser.init("ISO-8859-1"));
    ASSERT_TRUE(parse("<a t='caf\xe9'/>"));
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0], "<a t=caf\xc3\xa9");

    recorder.events.clear();
    ASSERT_TRUE(parser.init("UTF-16"));
    const std::string utf16("\xff\xfe<\0b\0/\0>\0", 10);  // "<b/>", little-endian with a BOM
    ASSERT_TRUE(parse(utf16));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<b", ">b"}));
}

TEST_F(SaxParserTest, MalformedInputFailsAfterTheEventsBeforeTheFault) {
    ASSERT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(&recorder);
    EXPECT_FALSE(parse("<a><b x=\"1\"/><c></a>"));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<a", "<b x=1", ">b", "<c"}));
    EXPECT_EQ(errors("SaxParser").size(), 1u);

    mLines.clear();
    EXPECT_FALSE(parse(""));
    EXPECT_FALSE(parse("<a>"));
    EXPECT_EQ(errors("SaxParser").size(), 2u);
}

TEST_F(SaxParserTest, RefusesToParseWithoutInitOrDelegate) {
    EXPECT_FALSE(parse("<a/>"));  // neither
    parser.setDelegator(&recorder);
    EXPECT_FALSE(parse("<a/>"));  // no init
    ASSERT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(nullptr);
    EXPECT_FALSE(parse("<a/>"));
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(errors("SaxParser").size(), 3u);
}

TEST_F(SaxParserTest, ParsesFilesThroughTheSearchPaths) {
    ASSERT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(&recorder);
    ASSERT_TRUE(parser.parse(std::string("config.xml")));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<config", "<ads support=on", ">ads",
                                                         "<splash support=off timeout=3", ">splash", ">config"}));

    engine::FileUtils::shared().setPopupNotify(false);
    EXPECT_FALSE(parser.parse(std::string("absent.xml")));
    EXPECT_TRUE(mLines.empty());

    engine::FileUtils::shared().setPopupNotify(true);
    EXPECT_FALSE(parser.parse(std::string("absent.xml")));
    std::vector<std::string> logged = errors("FileUtils");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("absent.xml"), std::string::npos) << logged[0];
}

}  // namespace
