#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/io/Value.h"

namespace jox {

// One catalogue file of the current language, read once, and its records by
// id. Records live as long as the cache, so other records may point at them.
// Each cache says how an entry of its file becomes a record.
template <class Record>
class CatalogueCache {
public:
    virtual ~CatalogueCache() = default;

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

    // Reads the file on the first call only: a failed read is not tried again.
    void load();

    // Test-only: forgets every record and the load, as at process start.
    virtual void resetForTesting() {
        mRecords.clear();
        mLoaded = false;
    }

protected:
    // file: the catalogue's path; title: what its faults are reported under.
    CatalogueCache(const char* file, const char* title) : mFile(file), mTitle(title) {}

    // Makes the record of one entry of the file, or reports the entry and
    // skips it.
    virtual void ReadEntry(const std::string& id, const engine::ValueMap& fields) = 0;

private:
    const char* mFile;
    const char* mTitle;
    std::map<std::string, std::unique_ptr<Record>> mRecords;
    bool mLoaded = false;
};

using CatalogueEntryReader = std::function<void(const std::string& id, const engine::ValueMap& fields)>;

// Hands each entry of a catalogue file to read, in file order; an entry
// without an id is reported under title and skipped.
void ReadCatalogueEntries(const char* file, const char* title, const CatalogueEntryReader& read);

template <class Record>
void CatalogueCache<Record>::load() {
    if (mLoaded) return;
    mLoaded = true;
    ReadCatalogueEntries(mFile, mTitle,
                         [this](const std::string& id, const engine::ValueMap& fields) { ReadEntry(id, fields); });
}

}  // namespace jox
