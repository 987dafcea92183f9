#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Receives the events of SaxParser. Attribute lists alternate name and
// value and end with a null pointer.
class SaxDelegate {
public:
    virtual ~SaxDelegate() = default;
    virtual void startElement(void* context, const char* name, const char** attributes) = 0;
    virtual void endElement(void* context, const char* name) = 0;
    virtual void textHandler(void* context, const char* text, int length) = 0;
};

// Event parser over expat.
class SaxParser {
public:
    SaxParser() = default;
    SaxParser(const SaxParser&) = delete;
    SaxParser& operator=(const SaxParser&) = delete;
    virtual ~SaxParser() = default;

    // Fails for an encoding expat does not know ("UTF-8", "UTF-16",
    // "ISO-8859-1" and "US-ASCII" are known, case-insensitive).
    virtual bool init(const char* encoding);
    void setDelegator(SaxDelegate* delegate) { mDelegate = delegate; }

    // False when not initialised, without a delegate, or on malformed XML.
    virtual bool parse(const char* bytes, size_t size);
    // Resolved and read through FileUtils; false when the file is missing.
    virtual bool parse(const std::string& name);

private:
    std::string mEncoding;
    bool mInitialised = false;
    SaxDelegate* mDelegate = nullptr;
};

}  // namespace engine
