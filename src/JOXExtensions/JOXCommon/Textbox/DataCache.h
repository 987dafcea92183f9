#pragma once

#include <string>

#include "JOXExtensions/JOXCommon/Textbox/Data.h"
#include "JOXExtensions/JOXCommon/Textbox/RecordCatalogue.h"

namespace jox {

// The data catalogue "data.xml" of the current language, read once.
class DataCache {
public:
    static DataCache* sharedDataCache();
    virtual ~DataCache();

    // Exact, case-sensitive id; null when there is none.
    Data* searchDataForID(const std::string& id) const;
    // The existing record, or a new one with initial values.
    Data* createDataForID(const std::string& id);
    // Reads the file on the first call only, whether or not that succeeds.
    void CacheDataFromFile();

    // Test-only: forgets every record and the load, as at process start.
    // Text records point into this cache, so reset the text cache with it
    // (TextCache::resetForTesting does both).
    void resetForTesting();

private:
    DataCache();

    RecordCatalogue<Data> mRecords;
};

}  // namespace jox
