#include "engine/io/SaxParser.h"

#include <strings.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/io/ExpatFeed.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

const char* const kTag = "SaxParser";

// The encodings expat decodes itself; it has no others unless an
// unknown-encoding handler is installed.
const char* knownEncoding(const char* encoding) {
    static const char* const kKnown[] = {"UTF-8", "UTF-16", "ISO-8859-1", "US-ASCII"};
    if (!encoding) return nullptr;
    for (const char* known : kKnown)
        if (::strcasecmp(encoding, known) == 0) return known;
    return nullptr;
}

// Passes expat's events on. Text is joined into one call per run, since
// expat splits it at entities, line breaks and buffer ends.
class SaxForwarder {
public:
    SaxForwarder(SaxParser* owner, SaxDelegate* delegate) : mOwner(owner), mDelegate(delegate) {}

    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char** attributes) {
        auto* forwarder = static_cast<SaxForwarder*>(self);
        forwarder->flushText();
        forwarder->mDelegate->startElement(forwarder->mOwner, name, attributes);
    }
    static void XMLCALL onEnd(void* self, const XML_Char* name) {
        auto* forwarder = static_cast<SaxForwarder*>(self);
        forwarder->flushText();
        forwarder->mDelegate->endElement(forwarder->mOwner, name);
    }
    static void XMLCALL onText(void* self, const XML_Char* text, int length) {
        static_cast<SaxForwarder*>(self)->mText.append(text, static_cast<size_t>(length));
    }

    void flushText() {
        if (mText.empty()) return;
        mDelegate->textHandler(mOwner, mText.data(), static_cast<int>(mText.size()));
        mText.clear();
    }

private:
    SaxParser* mOwner;
    SaxDelegate* mDelegate;
    std::string mText;
};

}  // namespace

bool SaxParser::init(const char* encoding) {
    const char* known = knownEncoding(encoding);
    mInitialised = known != nullptr;
    if (!known) {
        logPrint(LogPriority::Error, kTag, "unknown encoding %s", encoding ? encoding : "(none)");
        mEncoding.clear();
        return false;
    }
    mEncoding = known;
    return true;
}

bool SaxParser::parse(const char* bytes, size_t size) {
    if (!mInitialised || !mDelegate) {
        logPrint(LogPriority::Error, kTag, "parse without %s", mInitialised ? "a delegate" : "init");
        return false;
    }
    ExpatParser parser(mEncoding.c_str());
    if (!parser.get()) {
        logPrint(LogPriority::Error, kTag, "cannot create an XML parser");
        return false;
    }
    SaxForwarder forwarder(this, mDelegate);
    XML_SetUserData(parser.get(), &forwarder);
    XML_SetElementHandler(parser.get(), &SaxForwarder::onStart, &SaxForwarder::onEnd);
    XML_SetCharacterDataHandler(parser.get(), &SaxForwarder::onText);
    if (feedExpat(parser.get(), bytes, size) != XML_STATUS_OK) {
        logPrint(LogPriority::Error, kTag, "%s at line %lu", XML_ErrorString(XML_GetErrorCode(parser.get())),
                 static_cast<unsigned long>(XML_GetCurrentLineNumber(parser.get())));
        return false;
    }
    return true;
}

bool SaxParser::parse(const std::string& name) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::shared().getData(name, bytes)) return false;
    return parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace engine
