#include "JOXExtensions/JOXCommon/Textbox/DataCache.h"

#include "JOXExtensions/JOXCommon/Textbox/CatalogueText.h"

namespace jox {

namespace {

const char* const kTitle = "JOXExtensions/JOXCommon/Textbox/DataCache";
const char* const kFile = "Localization/Text/EN/data.xml";

}  // namespace

DataCache* DataCache::sharedDataCache() {
    static DataCache instance;
    return &instance;
}

DataCache::DataCache() : CatalogueCache(kFile, kTitle) {}

void DataCache::ReadEntry(const std::string& id, const engine::ValueMap& fields) {
    const engine::Value* type = fields.find("type");
    if (!type) {
        ReportCatalogueFault(kTitle, "type for %s not found", id.c_str());
        return;
    }
    int typeCode = Data::kTypeNone;
    if (type->asString() == "text")
        typeCode = Data::kTypeText;
    else if (type->asString() == "file")
        typeCode = Data::kTypeFile;
    else {
        ReportCatalogueFault(kTitle, "unknown type %s for %s", type->asString().c_str(), id.c_str());
        return;
    }
    const engine::Value* resource = fields.find("resource");
    if (!resource) {
        ReportCatalogueFault(kTitle, "text for %s not found", id.c_str());
        return;
    }
    Data* data = createDataForID(id);
    data->setType(typeCode);
    data->setText(ResolvePercentEscapes(resource->asString()));
}

}  // namespace jox
