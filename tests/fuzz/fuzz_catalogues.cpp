// The data, formatting and text catalogues. The input holds the three files
// in that order, split at NUL bytes (which XML cannot contain); a missing
// part is a missing file. Every record must come from an entry of its own
// file (so a file that fails to parse yields none), carry a known type, and
// a text must point at the live records its entry names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "JOXExtensions/JOXCommon/Textbox/Data.h"
#include "JOXExtensions/JOXCommon/Textbox/DataCache.h"
#include "JOXExtensions/JOXCommon/Textbox/FormattingCache.h"
#include "JOXExtensions/JOXCommon/Textbox/Text.h"
#include "JOXExtensions/JOXCommon/Textbox/TextCache.h"
#include "JOXExtensions/JOXCommon/Textbox/TextFormatting.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/Value.h"

namespace {

using engine::Value;
using engine::ValueMap;
using jox::Data;
using jox::DataCache;
using jox::FormattingCache;
using jox::Text;
using jox::TextCache;
using jox::TextFormatting;

const char* const kFiles[] = {
    "Localization/Text/EN/data.xml",
    "Localization/EN/formating.xml",
    "Localization/EN/string.xml",
};

// The part as the catalogue sees it: its root dictionary, empty otherwise.
ValueMap dictionaryOf(const std::string* part) {
    if (!part) return ValueMap();
    Value root = engine::PlistReader::parse(part->data(), part->size());
    return root.getType() == Value::Type::Dictionary ? root.asDictionary() : ValueMap();
}

// Ids worth looking up: every key of every file, and every id a text names.
std::vector<std::string> candidateIds(const ValueMap (&files)[3]) {
    std::vector<std::string> ids;
    for (const ValueMap& file : files)
        for (const ValueMap::Entry& entry : file) ids.push_back(entry.first);
    for (const ValueMap::Entry& entry : files[2])
        for (const char* key : {"data-id", "formating-id"})
            if (const Value* id = entry.second.asDictionary().find(key)) ids.push_back(id->asString());
    return ids;
}

void checkData(const ValueMap& file, const std::string& id) {
    const Data* data = DataCache::sharedDataCache()->searchDataForID(id);
    if (!data) return;
    FUZZ_CHECK(file.contains(id));
    FUZZ_CHECK(data->getID() == id);
    FUZZ_CHECK(data->getType() == Data::kTypeText || data->getType() == Data::kTypeFile);
}

void checkFormatting(const ValueMap& file, const std::string& id) {
    const TextFormatting* formatting = FormattingCache::sharedFormattingCache()->searchTextFormattingForID(id);
    if (!formatting) return;
    FUZZ_CHECK(file.contains(id));
    FUZZ_CHECK(formatting->getID() == id);
    const int type = formatting->getType();
    FUZZ_CHECK(type == TextFormatting::kTypeTTF || type == TextFormatting::kTypeBMP ||
               type == TextFormatting::kTypeImage);
}

void checkText(const ValueMap& file, const std::string& id) {
    const Text* text = TextCache::sharedTextCache()->searchTextForID(id);
    if (!text) return;
    FUZZ_CHECK(file.contains(id));
    FUZZ_CHECK(text->getID() == id);
    const ValueMap& fields = file.find(id)->asDictionary();
    const Value* dataId = fields.find("data-id");
    const Value* formattingId = fields.find("formating-id");
    FUZZ_CHECK(formattingId);
    if (text->getData()) {
        FUZZ_CHECK(dataId && text->getData()->getID() == dataId->asString());
        FUZZ_CHECK(text->getData() == DataCache::sharedDataCache()->searchDataForID(dataId->asString()));
    } else {
        FUZZ_CHECK(!dataId);
    }
    if (text->getFormatting()) {
        FUZZ_CHECK(text->getFormatting()->getID() == formattingId->asString());
        FUZZ_CHECK(text->getFormatting() ==
                   FormattingCache::sharedFormattingCache()->searchTextFormattingForID(formattingId->asString()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        fuzz::silenceLog();
        engine::FileUtils::shared().setSearchPaths({fuzz::scratchFolder()});
        return fuzz::scratchFolder();
    }();

    std::vector<std::string> parts;
    const char* bytes = reinterpret_cast<const char*>(data);
    size_t begin = 0;
    for (size_t at = 0; at <= size && parts.size() < 3; ++at) {
        if (at == size || bytes[at] == '\0') {
            parts.emplace_back(bytes + begin, at - begin);
            begin = at + 1;
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        const std::string path = folder + "/" + kFiles[i];
        if (i < parts.size())
            fuzz::writeFile(path, parts[i].data(), parts[i].size());
        else
            fuzz::removeFile(path);
    }

    TextCache* texts = TextCache::sharedTextCache();
    texts->CacheTextFromFile();

    const ValueMap files[3] = {
        dictionaryOf(parts.size() > 0 ? &parts[0] : nullptr),
        dictionaryOf(parts.size() > 1 ? &parts[1] : nullptr),
        dictionaryOf(parts.size() > 2 ? &parts[2] : nullptr),
    };
    const std::vector<std::string> ids = candidateIds(files);
    for (const std::string& id : ids) {
        checkData(files[0], id);
        checkFormatting(files[1], id);
        checkText(files[2], id);
    }

    texts->resetForTesting();
    for (const std::string& id : ids) {
        FUZZ_CHECK(!texts->searchTextForID(id));
        FUZZ_CHECK(!DataCache::sharedDataCache()->searchDataForID(id));
        FUZZ_CHECK(!FormattingCache::sharedFormattingCache()->searchTextFormattingForID(id));
    }
    engine::HeadlessBackend::shared().clearRecords();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
