#include "JOXExtensions/JOXCommon/Textbox/TextCache.h"

#include <optional>

#include "JOXExtensions/JOXCommon/Textbox/CatalogueText.h"
#include "JOXExtensions/JOXCommon/Textbox/DataCache.h"
#include "JOXExtensions/JOXCommon/Textbox/FormattingCache.h"
#include "engine/core/Log.h"
#include "engine/io/PlistReader.h"

namespace jox {

namespace {

const char* const kTitle = "JOXExtensions/JOXCommon/Textbox/TextCache";
const char* const kFile = "Localization/EN/string.xml";

}  // namespace

TextCache* TextCache::sharedTextCache() {
    static TextCache instance;
    return &instance;
}

TextCache::TextCache() = default;

TextCache::~TextCache() = default;

Text* TextCache::searchTextForID(const std::string& id) const {
    auto found = mRecords.find(id);
    return found == mRecords.end() ? nullptr : found->second.get();
}

Text* TextCache::createTextForID(const std::string& id) {
    std::unique_ptr<Text>& slot = mRecords[id];
    if (!slot) slot = Text::create(id);
    return slot.get();
}

void TextCache::CacheTextFromFile() {
    if (mLoaded) return;
    mLoaded = true;
    DataCache* dataCache = DataCache::sharedDataCache();
    FormattingCache* formattingCache = FormattingCache::sharedFormattingCache();
    dataCache->CacheDataFromFile();
    formattingCache->CacheTextFormattingFromFile();

    engine::ValueMap entries = engine::PlistReader::readDictionary(kFile);
    for (const engine::ValueMap::Entry& entry : entries) {
        const std::string& id = entry.first;
        const engine::ValueMap& fields = entry.second.asDictionary();
        if (id.empty()) {
            ReportCatalogueFault(kTitle, "Invalid id in string.xml");
            continue;
        }

        const Data* data = nullptr;
        if (const engine::Value* dataId = fields.find("data-id")) {
            data = dataCache->searchDataForID(dataId->asString());
            // Dropped quietly: a faulty data entry was reported when its own
            // catalogue loaded.
            if (!data) continue;
        } else {
            engine::logPrint(engine::LogPriority::Debug, kTitle,
                             "data-id for %s not found, must be entered externally", id.c_str());
        }

        const TextFormatting* formatting = nullptr;
        if (const engine::Value* formattingId = fields.find("formating-id")) {
            formatting = formattingCache->searchTextFormattingForID(formattingId->asString());
            if (!formatting)
                ReportCatalogueFault(kTitle, "formating-id %s for  %s not found",
                                     formattingId->asString().c_str(), id.c_str());
        } else {
            // Without data this entry would carry nothing at all, so it is
            // reported and skipped alike.
            ReportCatalogueFault(kTitle, "formating-id for  %s not found", id.c_str());
            continue;
        }

        std::optional<std::string> dimension;
        if (const engine::Value* dimensionId = fields.find("dimension-id"))
            dimension = dimensionId->asString();

        Text* text = createTextForID(id);
        if (data) text->setData(data);
        text->setFormatting(formatting);
        text->setDimension(dimension);
    }
}

void TextCache::resetForTesting() {
    mRecords.clear();
    mLoaded = false;
    FormattingCache::sharedFormattingCache()->resetForTesting();
    DataCache::sharedDataCache()->resetForTesting();
}

}  // namespace jox
