#include "engine/io/PlistReader.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/ExpatFeed.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

const char* const kTag = "PlistReader";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Line breaks and indentation inside <data> are layout, not content.
bool decodeBase64(const std::string& text, std::string& out) {
    uint32_t bits = 0;
    int count = 0;
    bool padding = false;
    for (char c : text) {
        if (isBlank(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int digit = base64Digit(c);
        if (digit < 0 || padding) return false;
        bits = (bits << 6) | static_cast<uint32_t>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return true;
}

// Builds the value tree from expat's events. The first fault stops expat and
// is the one reported.
class PlistBuilder {
public:
    explicit PlistBuilder(XML_Parser parser) : mParser(parser) {}

    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char**) {
        static_cast<PlistBuilder*>(self)->start(name);
    }
    static void XMLCALL onEnd(void* self, const XML_Char* name) { static_cast<PlistBuilder*>(self)->end(name); }
    static void XMLCALL onText(void* self, const XML_Char* text, int length) {
        static_cast<PlistBuilder*>(self)->characters(text, length);
    }

    bool failed() const { return !mError.empty(); }
    const std::string& error() const { return mError; }
    unsigned long errorLine() const { return mErrorLine; }
    bool hasRoot() const { return mHasRoot; }
    Value takeRoot() { return std::move(mRoot); }

private:
    enum class Leaf { None, Key, String, Integer, Real, Date, Data, True, False };

    struct Frame {
        bool isDictionary = false;
        ValueVector items;
        ValueMap entries;
        std::string key;
        bool hasKey = false;
    };

    void fail(std::string message) {
        if (failed()) return;
        mError = std::move(message);
        mErrorLine = XML_GetCurrentLineNumber(mParser);
        XML_StopParser(mParser, XML_FALSE);
    }

    // Whether a value may start here; reports why not.
    bool acceptsValue(const char* name) {
        if (mStack.empty()) {
            if (!mHasRoot) return true;
            fail(std::string("second root object <") + name + ">");
            return false;
        }
        const Frame& top = mStack.back();
        if (!top.isDictionary || top.hasKey) return true;
        fail(std::string("<") + name + "> without a key in a dictionary");
        return false;
    }

    void add(Value value) {
        if (mStack.empty()) {
            mRoot = std::move(value);
            mHasRoot = true;
            return;
        }
        Frame& top = mStack.back();
        if (top.isDictionary) {
            top.entries.set(top.key, std::move(value));
            top.hasKey = false;
        } else {
            top.items.push_back(std::move(value));
        }
    }

    void start(const char* name) {
        if (failed()) return;
        if (mLeaf != Leaf::None) {
            fail(std::string("element <") + name + "> inside a scalar");
            return;
        }
        if (std::strcmp(name, "plist") == 0) {
            if (mInPlist || !mStack.empty() || mHasRoot) fail("misplaced <plist>");
            mInPlist = true;
            return;
        }
        if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
            if (!acceptsValue(name)) return;
            if (mStack.size() >= static_cast<size_t>(PlistReader::kMaxDepth)) {
                fail("nesting deeper than " + std::to_string(PlistReader::kMaxDepth));
                return;
            }
            mStack.emplace_back();
            mStack.back().isDictionary = name[0] == 'd';
            return;
        }
        if (std::strcmp(name, "key") == 0) {
            if (mStack.empty() || !mStack.back().isDictionary) {
                fail("<key> outside a dictionary");
            } else if (mStack.back().hasKey) {
                fail("key \"" + mStack.back().key + "\" without a value");
            } else {
                beginLeaf(Leaf::Key);
            }
            return;
        }
        static const std::pair<const char*, Leaf> kLeaves[] = {
            {"string", Leaf::String}, {"integer", Leaf::Integer}, {"real", Leaf::Real},   {"date", Leaf::Date},
            {"data", Leaf::Data},     {"true", Leaf::True},       {"false", Leaf::False},
        };
        for (const auto& leaf : kLeaves) {
            if (std::strcmp(name, leaf.first) == 0) {
                if (acceptsValue(name)) beginLeaf(leaf.second);
                return;
            }
        }
        fail(std::string("unknown element <") + name + ">");
    }

    void beginLeaf(Leaf leaf) {
        mLeaf = leaf;
        mText.clear();
    }

    void end(const char* name) {
        if (failed()) return;
        if (mLeaf != Leaf::None) {
            endLeaf();
            return;
        }
        if (std::strcmp(name, "plist") == 0) return;
        // Well-formed XML guarantees this closes the innermost container.
        Frame frame = std::move(mStack.back());
        mStack.pop_back();
        if (!frame.isDictionary) {
            add(Value::array(std::move(frame.items)));
        } else if (frame.hasKey) {
            fail("key \"" + frame.key + "\" without a value");
        } else {
            add(Value::dictionary(std::move(frame.entries)));
        }
    }

    void endLeaf() {
        Leaf leaf = mLeaf;
        mLeaf = Leaf::None;
        switch (leaf) {
            case Leaf::Key:
                mStack.back().key = std::move(mText);
                mStack.back().hasKey = true;
                break;
            case Leaf::String: add(Value::scalar(std::move(mText))); break;
            case Leaf::Integer:
            case Leaf::Real: add(Value::scalar(trimmed(mText))); break;
            case Leaf::Date: add(Value::date(trimmed(mText))); break;
            case Leaf::Data: {
                std::string bytes;
                if (!decodeBase64(mText, bytes)) {
                    fail("malformed base64 in <data>");
                    return;
                }
                add(Value::data(std::move(bytes)));
                break;
            }
            case Leaf::True: add(Value::boolean(true)); break;
            case Leaf::False: add(Value::boolean(false)); break;
            case Leaf::None: break;
        }
        mText.clear();
    }

    // expat hands text over in pieces (around entities, at line breaks and
    // buffer ends), so it is gathered until the element closes.
    void characters(const char* text, int length) {
        if (failed() || mLeaf == Leaf::None || mLeaf == Leaf::True || mLeaf == Leaf::False) return;
        mText.append(text, static_cast<size_t>(length));
    }

    XML_Parser mParser;
    std::vector<Frame> mStack;
    Leaf mLeaf = Leaf::None;
    std::string mText;
    Value mRoot;
    bool mHasRoot = false;
    bool mInPlist = false;
    std::string mError;
    unsigned long mErrorLine = 0;
};

Value parseFrom(const char* bytes, size_t size, const char* source) {
    if (!bytes || size == 0) {
        logPrint(LogPriority::Error, kTag, "%s: no data", source);
        return Value();
    }
    ExpatParser parser(nullptr);
    if (!parser.get()) {
        logPrint(LogPriority::Error, kTag, "%s: cannot create an XML parser", source);
        return Value();
    }
    PlistBuilder builder(parser.get());
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(parser.get(), &PlistBuilder::onStart, &PlistBuilder::onEnd);
    XML_SetCharacterDataHandler(parser.get(), &PlistBuilder::onText);

    XML_Status status = feedExpat(parser.get(), bytes, size);
    if (builder.failed()) {
        logPrint(LogPriority::Error, kTag, "%s: %s at line %lu", source, builder.error().c_str(), builder.errorLine());
        return Value();
    }
    if (status != XML_STATUS_OK) {
        logPrint(LogPriority::Error, kTag, "%s: %s at line %lu", source,
                 XML_ErrorString(XML_GetErrorCode(parser.get())),
                 static_cast<unsigned long>(XML_GetCurrentLineNumber(parser.get())));
        return Value();
    }
    if (!builder.hasRoot()) {
        logPrint(LogPriority::Error, kTag, "%s: no object in the property list", source);
        return Value();
    }
    return builder.takeRoot();
}

}  // namespace

Value PlistReader::parse(const char* bytes, size_t size) { return parseFrom(bytes, size, "property list"); }

Value PlistReader::readFile(const std::string& name) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::shared().getData(name, bytes)) {
        logPrint(LogPriority::Error, kTag, "cannot read %s", name.c_str());
        return Value();
    }
    return parseFrom(reinterpret_cast<const char*>(bytes.data()), bytes.size(), name.c_str());
}

ValueMap PlistReader::readDictionary(const std::string& name) {
    Value root = readFile(name);
    if (root.getType() == Value::Type::Dictionary) return std::move(root.asDictionary());
    if (!root.isNull()) logPrint(LogPriority::Error, kTag, "%s: the root object is not a dictionary", name.c_str());
    return ValueMap();
}

}  // namespace engine
