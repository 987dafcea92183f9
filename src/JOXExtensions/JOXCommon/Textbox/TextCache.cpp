#include "JOXExtensions/JOXCommon/Textbox/TextCache.h"

#include <optional>

#include "JOXExtensions/JOXCommon/Textbox/CatalogueText.h"
#include "JOXExtensions/JOXCommon/Textbox/DataCache.h"
#include "JOXExtensions/JOXCommon/Textbox/FormattingCache.h"
#include "engine/core/Log.h"

namespace jox {

namespace {

const char* const kTitle = "JOXExtensions/JOXCommon/Textbox/TextCache";
const char* const kFile = "Localization/EN/string.xml";

}  // namespace

TextCache* TextCache::sharedTextCache() {
    static TextCache instance;
    return &instance;
}

TextCache::TextCache() : CatalogueCache(kFile, kTitle) {}

void TextCache::CacheTextFromFile() {
    DataCache::sharedDataCache()->CacheDataFromFile();
    FormattingCache::sharedFormattingCache()->CacheTextFormattingFromFile();
    load();
}

void TextCache::ReadEntry(const std::string& id, const engine::ValueMap& fields) {
    DataCache* dataCache = DataCache::sharedDataCache();
    FormattingCache* formattingCache = FormattingCache::sharedFormattingCache();
    const Data* data = nullptr;
    if (const engine::Value* dataId = fields.find("data-id")) {
        data = dataCache->searchDataForID(dataId->asString());
        // Dropped quietly: a faulty data entry was reported when its own
        // catalogue loaded.
        if (!data) return;
    } else {
        engine::logPrint(engine::LogPriority::Debug, kTitle, "data-id for %s not found, must be entered externally",
                         id.c_str());
    }

    const TextFormatting* formatting = nullptr;
    if (const engine::Value* formattingId = fields.find("formating-id")) {
        formatting = formattingCache->searchTextFormattingForID(formattingId->asString());
        if (!formatting)
            ReportCatalogueFault(kTitle, "formating-id %s for  %s not found", formattingId->asString().c_str(),
                                 id.c_str());
    } else {
        // Without data this entry would carry nothing at all, so it is
        // reported and skipped alike.
        ReportCatalogueFault(kTitle, "formating-id for  %s not found", id.c_str());
        return;
    }

    std::optional<std::string> dimension;
    if (const engine::Value* dimensionId = fields.find("dimension-id")) dimension = dimensionId->asString();

    Text* text = createTextForID(id);
    if (data) text->setData(data);
    text->setFormatting(formatting);
    text->setDimension(dimension);
}

void TextCache::resetForTesting() {
    CatalogueCache::resetForTesting();
    FormattingCache::sharedFormattingCache()->resetForTesting();
    DataCache::sharedDataCache()->resetForTesting();
}

}  // namespace jox
