#pragma once

#include <string>

#include "JOXExtensions/JOXCommon/Textbox/CatalogueCache.h"
#include "JOXExtensions/JOXCommon/Textbox/Data.h"

namespace jox {

// The data catalogue "data.xml" of the current language, read once. Text
// records point into it, so a test resets the text cache with it
// (TextCache::resetForTesting does both).
class DataCache : public CatalogueCache<Data> {
public:
    static DataCache* sharedDataCache();

    Data* searchDataForID(const std::string& id) const { return find(id); }
    Data* createDataForID(const std::string& id) { return obtain(id); }
    void CacheDataFromFile() { load(); }

private:
    DataCache();
    void ReadEntry(const std::string& id, const engine::ValueMap& fields) override;
};

}  // namespace jox
