#pragma once

#include <string>

#include "JOXExtensions/JOXCommon/Textbox/Text.h"
#include "JOXExtensions/JOXCommon/Textbox/RecordCatalogue.h"

namespace jox {

// The text catalogue "string.xml" of the current language, read once. Its
// entries refer to the data and formatting catalogues, which it loads first.
class TextCache {
public:
    static TextCache* sharedTextCache();
    virtual ~TextCache();

    // Exact, case-sensitive id; null when there is none.
    Text* searchTextForID(const std::string& id) const;
    // The existing record, or a new one with initial values.
    Text* createTextForID(const std::string& id);
    // Loads the data and formatting catalogues, then reads the file on the
    // first call only, whether or not that succeeds.
    void CacheTextFromFile();

    // Test-only: forgets the records and loads of this cache and of the data
    // and formatting caches, as at process start.
    void resetForTesting();

private:
    TextCache();

    RecordCatalogue<Text> mRecords;
};

}  // namespace jox
