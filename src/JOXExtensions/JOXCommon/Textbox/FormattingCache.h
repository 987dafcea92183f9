#pragma once

#include <string>

#include "JOXExtensions/JOXCommon/Textbox/CatalogueCache.h"
#include "JOXExtensions/JOXCommon/Textbox/TextFormatting.h"

namespace jox {

// The formatting catalogue "formating.xml" of the current language, read
// once. Text records point into it, so a test resets the text cache with it
// (TextCache::resetForTesting does both).
class FormattingCache : public CatalogueCache<TextFormatting> {
public:
    static FormattingCache* sharedFormattingCache();

    TextFormatting* searchTextFormattingForID(const std::string& id) const { return find(id); }
    TextFormatting* createTextFormattingForID(const std::string& id) { return obtain(id); }
    void CacheTextFormattingFromFile() { load(); }

private:
    FormattingCache();
    void ReadEntry(const std::string& id, const engine::ValueMap& fields) override;
};

}  // namespace jox
