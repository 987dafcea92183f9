#include "JOXExtensions/JOXCommon/Textbox/CatalogueCache.h"

#include <cstring>

#include "JOXExtensions/JOXCommon/Textbox/CatalogueText.h"
#include "engine/io/PlistReader.h"

namespace jox {

void ReadCatalogueEntries(const char* file, const char* title, const CatalogueEntryReader& read) {
    const char* slash = std::strrchr(file, '/');
    const char* fileName = slash ? slash + 1 : file;

    engine::ValueMap entries = engine::PlistReader::readDictionary(file);
    for (const engine::ValueMap::Entry& entry : entries) {
        if (entry.first.empty()) {
            ReportCatalogueFault(title, "Invalid id in %s", fileName);
            continue;
        }
        read(entry.first, entry.second.asDictionary());
    }
}

}  // namespace jox
