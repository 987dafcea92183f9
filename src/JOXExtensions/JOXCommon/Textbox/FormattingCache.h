#pragma once

#include <string>

#include "JOXExtensions/JOXCommon/Textbox/TextFormatting.h"
#include "JOXExtensions/JOXCommon/Textbox/RecordCatalogue.h"

namespace jox {

// The formatting catalogue "formating.xml" of the current language, read
// once.
class FormattingCache {
public:
    static FormattingCache* sharedFormattingCache();
    virtual ~FormattingCache();

    // Exact, case-sensitive id; null when there is none.
    TextFormatting* searchTextFormattingForID(const std::string& id) const;
    // The existing record, or a new one with initial values.
    TextFormatting* createTextFormattingForID(const std::string& id);
    // Reads the file on the first call only, whether or not that succeeds.
    void CacheTextFormattingFromFile();

    // Test-only: forgets every record and the load, as at process start.
    // Text records point into this cache, so reset the text cache with it
    // (TextCache::resetForTesting does both).
    void resetForTesting();

private:
    FormattingCache();

    RecordCatalogue<TextFormatting> mRecords;
};

}  // namespace jox
