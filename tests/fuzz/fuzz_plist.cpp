// Property lists: whatever the reader accepts must survive being written out
// and read again unchanged, and stay within the nesting bound.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "engine/io/PlistReader.h"
#include "engine/io/Value.h"

namespace {

using engine::PlistReader;
using engine::Value;
using engine::ValueMap;

// Text that expat gives back as it was: a carriage return would otherwise
// be read back as a line feed.
void appendEscaped(const std::string& text, std::string& out) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\r': out += "&#13;"; break;
            default: out += c;
        }
    }
}

void appendBase64(const std::string& bytes, std::string& out) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t n =
            (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += kDigits[(n >> 6) & 63];
        out += kDigits[n & 63];
    }
    if (i + 1 == bytes.size()) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8);
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += kDigits[(n >> 6) & 63];
        out += '=';
    }
}

void write(const Value& value, std::string& out) {
    switch (value.getType()) {
        case Value::Type::None: FUZZ_CHECK(!"a null value inside a parsed tree"); break;
        case Value::Type::Scalar:
            // Integers and reals are kept as trimmed text, which a string
            // carries unchanged.
            out += "<string>";
            appendEscaped(value.asString(), out);
            out += "</string>";
            break;
        case Value::Type::Boolean: out += value.asBool() ? "<true/>" : "<false/>"; break;
        case Value::Type::Data:
            out += "<data>";
            appendBase64(value.asString(), out);
            out += "</data>";
            break;
        case Value::Type::Date:
            out += "<date>";
            appendEscaped(value.asString(), out);
            out += "</date>";
            break;
        case Value::Type::Array:
            out += "<array>";
            for (const Value& item : value.asArray()) write(item, out);
            out += "</array>";
            break;
        case Value::Type::Dictionary:
            out += "<dict>";
            for (const ValueMap::Entry& entry : value.asDictionary()) {
                out += "<key>";
                appendEscaped(entry.first, out);
                out += "</key>";
                write(entry.second, out);
            }
            out += "</dict>";
            break;
    }
}

// Shape checks on the tree; returns its container depth.
int check(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Array: {
            FUZZ_CHECK(value.asString().empty() && value.asDictionary().empty());
            int deepest = 0;
            for (const Value& item : value.asArray()) {
                int depth = check(item);
                if (depth > deepest) deepest = depth;
            }
            return deepest + 1;
        }
        case Value::Type::Dictionary: {
            FUZZ_CHECK(value.asString().empty() && value.asArray().empty());
            // A repeated key replaces the earlier value.
            std::set<std::string> keys;
            int deepest = 0;
            for (const ValueMap::Entry& entry : value.asDictionary()) {
                FUZZ_CHECK(keys.insert(entry.first).second);
                FUZZ_CHECK(value.asDictionary().find(entry.first) == &entry.second);
                int depth = check(entry.second);
                if (depth > deepest) deepest = depth;
            }
            return deepest + 1;
        }
        case Value::Type::Boolean:
            FUZZ_CHECK(value.asString() == "true" || value.asString() == "false");
            [[fallthrough]];
        default: FUZZ_CHECK(value.asArray().empty() && value.asDictionary().empty()); return 0;
    }
}

bool same(const Value& a, const Value& b) {
    if (a.getType() != b.getType() || a.asString() != b.asString()) return false;
    const auto& itemsA = a.asArray();
    const auto& itemsB = b.asArray();
    if (itemsA.size() != itemsB.size()) return false;
    for (size_t i = 0; i < itemsA.size(); ++i)
        if (!same(itemsA[i], itemsB[i])) return false;
    const auto& entriesA = a.asDictionary().entries();
    const auto& entriesB = b.asDictionary().entries();
    if (entriesA.size() != entriesB.size()) return false;
    for (size_t i = 0; i < entriesA.size(); ++i)
        if (entriesA[i].first != entriesB[i].first || !same(entriesA[i].second, entriesB[i].second)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::silenceLog(), true);
    (void)quiet;

    Value root = PlistReader::parse(reinterpret_cast<const char*>(data), size);
    if (root.isNull()) {
        FUZZ_CHECK(root.asString().empty() && root.asArray().empty() && root.asDictionary().empty());
        return 0;
    }
    FUZZ_CHECK(check(root) <= PlistReader::kMaxDepth);

    std::string text = "<plist version=\"1.0\">";
    write(root, text);
    text += "</plist>";
    Value again = PlistReader::parse(text.data(), text.size());
    FUZZ_CHECK(same(root, again));
    return 0;
}
