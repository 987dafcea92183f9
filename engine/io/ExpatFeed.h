#pragma once

#include <expat.h>

#include <climits>
#include <cstddef>

namespace engine {

// Owns one expat parser for the length of a parse.
class ExpatParser {
public:
    explicit ExpatParser(const char* encoding) : mParser(XML_ParserCreate(encoding)) {}
    ExpatParser(const ExpatParser&) = delete;
    ExpatParser& operator=(const ExpatParser&) = delete;
    ~ExpatParser() {
        if (mParser) XML_ParserFree(mParser);
    }
    XML_Parser get() const { return mParser; }

private:
    XML_Parser mParser;
};

// Feeds the whole buffer as one document. expat takes an int length, so
// larger buffers go in slices.
inline XML_Status feedExpat(XML_Parser parser, const char* bytes, size_t size) {
    constexpr size_t kSlice = INT_MAX / 2;
    do {
        size_t slice = size < kSlice ? size : kSlice;
        bool last = slice == size;
        XML_Status status = XML_Parse(parser, bytes, static_cast<int>(slice), last);
        if (status != XML_STATUS_OK) return status;
        bytes += slice;
        size -= slice;
    } while (size > 0);
    return XML_STATUS_OK;
}

}  // namespace engine
