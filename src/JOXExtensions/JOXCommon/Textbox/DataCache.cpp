#include "JOXExtensions/JOXCommon/Textbox/DataCache.h"

#include "JOXExtensions/JOXCommon/Textbox/CatalogueText.h"
#include "engine/io/PlistReader.h"

namespace jox {

namespace {

const char* const kTitle = "JOXExtensions/JOXCommon/Textbox/DataCache";
const char* const kFile = "Localization/Text/EN/data.xml";

}  // namespace

DataCache* DataCache::sharedDataCache() {
    static DataCache instance;
    return &instance;
}

DataCache::DataCache() = default;

DataCache::~DataCache() = default;

Data* DataCache::searchDataForID(const std::string& id) const {
    auto found = mRecords.find(id);
    return found == mRecords.end() ? nullptr : found->second.get();
}

Data* DataCache::createDataForID(const std::string& id) {
    std::unique_ptr<Data>& slot = mRecords[id];
    if (!slot) slot = Data::create(id);
    return slot.get();
}

void DataCache::CacheDataFromFile() {
    if (mLoaded) return;
    mLoaded = true;

    engine::ValueMap entries = engine::PlistReader::readDictionary(kFile);
    for (const engine::ValueMap::Entry& entry : entries) {
        const std::string& id = entry.first;
        const engine::ValueMap& fields = entry.second.asDictionary();
        if (id.empty()) {
            ReportCatalogueFault(kTitle, "Invalid id in data.xml");
            continue;
        }
        const engine::Value* type = fields.find("type");
        if (!type) {
            ReportCatalogueFault(kTitle, "type for %s not found", id.c_str());
            continue;
        }
        int typeCode = Data::kTypeNone;
        if (type->asString() == "text")
            typeCode = Data::kTypeText;
        else if (type->asString() == "file")
            typeCode = Data::kTypeFile;
        else {
            ReportCatalogueFault(kTitle, "unknown type %s for %s", type->asString().c_str(),
                                 id.c_str());
            continue;
        }
        const engine::Value* resource = fields.find("resource");
        if (!resource) {
            ReportCatalogueFault(kTitle, "text for %s not found", id.c_str());
            continue;
        }
        Data* data = createDataForID(id);
        data->setType(typeCode);
        data->setText(ResolvePercentEscapes(resource->asString()));
    }
}

void DataCache::resetForTesting() {
    mRecords.clear();
    mLoaded = false;
}

}  // namespace jox
