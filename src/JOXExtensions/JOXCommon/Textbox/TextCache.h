#pragma once

#include <string>

#include "JOXExtensions/JOXCommon/Textbox/CatalogueCache.h"
#include "JOXExtensions/JOXCommon/Textbox/Text.h"

namespace jox {

// The text catalogue "string.xml" of the current language, read once. Its
// entries refer to the data and formatting catalogues, which it loads first.
class TextCache : public CatalogueCache<Text> {
public:
    static TextCache* sharedTextCache();

    Text* searchTextForID(const std::string& id) const { return find(id); }
    Text* createTextForID(const std::string& id) { return obtain(id); }
    void CacheTextFromFile();

    // Forgets the data and formatting caches' records and loads too.
    void resetForTesting() override;

private:
    TextCache();
    void ReadEntry(const std::string& id, const engine::ValueMap& fields) override;
};

}  // namespace jox
