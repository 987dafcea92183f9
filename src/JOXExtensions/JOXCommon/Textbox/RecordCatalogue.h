#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/io/Value.h"

namespace jox {

// The records of one catalogue by id, and whether its file has been read.
// Records live as long as the catalogue, so other records may point at them.
template <class Record>
class RecordCatalogue {
public:
    // Exact, case-sensitive id; null when there is none.
    Record* find(const std::string& id) const {
        auto found = mRecords.find(id);
        return found == mRecords.end() ? nullptr : found->second.get();
    }

    // The existing record, or a new one with initial values.
    Record* obtain(const std::string& id) {
        std::unique_ptr<Record>& slot = mRecords[id];
        if (!slot) slot = Record::create(id);
        return slot.get();
    }

    // True on the first call only: a failed read is not tried again.
    bool beginLoad() {
        if (mLoaded) return false;
        mLoaded = true;
        return true;
    }

    void reset() {
        mRecords.clear();
        mLoaded = false;
    }

private:
    std::map<std::string, std::unique_ptr<Record>> mRecords;
    bool mLoaded = false;
};

using CatalogueEntryReader =
    std::function<void(const std::string& id, const engine::ValueMap& fields)>;

// Hands each entry of a catalogue file to read, in file order; an entry
// without an id is reported under title and skipped.
void ReadCatalogueEntries(const char* file, const char* title, const CatalogueEntryReader& read);

}  // namespace jox
