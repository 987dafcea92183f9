// The event parser: every byte it hands over is read (so a pointer past the
// buffer shows up under the address sanitizer), events nest, and a document
// it accepts is balanced.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/io/SaxParser.h"

namespace {

class Recorder : public engine::SaxDelegate {
public:
    explicit Recorder(engine::SaxParser* parser) : mParser(parser) {}

    void startElement(void* context, const char* name, const char** attributes) override {
        FUZZ_CHECK(context == mParser);
        FUZZ_CHECK(name && *name);
        FUZZ_CHECK(attributes);
        touch(name, std::strlen(name));
        size_t count = 0;
        for (; attributes[count]; ++count) touch(attributes[count], std::strlen(attributes[count]));
        FUZZ_CHECK(count % 2 == 0);
        for (size_t i = 0; i < count; i += 2) FUZZ_CHECK(*attributes[i]);
        mOpen.emplace_back(name);
        mLastWasText = false;
        ++mElements;
    }

    void endElement(void* context, const char* name) override {
        FUZZ_CHECK(context == mParser);
        FUZZ_CHECK(name);
        FUZZ_CHECK(!mOpen.empty() && mOpen.back() == name);
        mOpen.pop_back();
        mLastWasText = false;
    }

    void textHandler(void* context, const char* text, int length) override {
        FUZZ_CHECK(context == mParser);
        FUZZ_CHECK(text && length > 0);
        // Text only occurs inside the root, and a run arrives in one call.
        FUZZ_CHECK(!mOpen.empty());
        FUZZ_CHECK(!mLastWasText);
        touch(text, static_cast<size_t>(length));
        mLastWasText = true;
    }

    bool balanced() const { return mOpen.empty() && mElements > 0; }

private:
    void touch(const char* bytes, size_t length) {
        unsigned sum = 0;
        for (size_t i = 0; i < length; ++i) sum += static_cast<unsigned char>(bytes[i]);
        mSum += sum;
    }

    engine::SaxParser* mParser;
    std::vector<std::string> mOpen;
    bool mLastWasText = false;
    size_t mElements = 0;
    volatile unsigned mSum = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::silenceLog(), true);
    (void)quiet;

    // The encoding given to init overrides the document's own declaration,
    // so every document goes through each decoder.
    for (const char* encoding : {"UTF-8", "UTF-16", "ISO-8859-1", "us-ascii"}) {
        engine::SaxParser parser;
        FUZZ_CHECK(parser.init(encoding));
        Recorder recorder(&parser);
        parser.setDelegator(&recorder);
        if (parser.parse(reinterpret_cast<const char*>(data), size)) FUZZ_CHECK(recorder.balanced());
    }
    return 0;
}
