#include "JOXExtensions/JOXCommon/Textbox/FormattingCache.h"

#include "JOXExtensions/JOXCommon/Textbox/CatalogueText.h"
#include "engine/io/PlistReader.h"

namespace jox {

namespace {

const char* const kTitle = "JOXExtensions/JOXCommon/Textbox/FormattingCache";
const char* const kFile = "Localization/EN/formating.xml";

int typeCodeFor(const std::string& type) {
    if (type == "ttf") return TextFormatting::kTypeTTF;
    if (type == "bmp") return TextFormatting::kTypeBMP;
    if (type == "image") return TextFormatting::kTypeImage;
    return TextFormatting::kTypeNone;
}

}  // namespace

FormattingCache* FormattingCache::sharedFormattingCache() {
    static FormattingCache instance;
    return &instance;
}

FormattingCache::FormattingCache() = default;

FormattingCache::~FormattingCache() = default;

TextFormatting* FormattingCache::searchTextFormattingForID(const std::string& id) const {
    auto found = mRecords.find(id);
    return found == mRecords.end() ? nullptr : found->second.get();
}

TextFormatting* FormattingCache::createTextFormattingForID(const std::string& id) {
    std::unique_ptr<TextFormatting>& slot = mRecords[id];
    if (!slot) slot = TextFormatting::create(id);
    return slot.get();
}

void FormattingCache::CacheTextFormattingFromFile() {
    if (mLoaded) return;
    mLoaded = true;

    engine::ValueMap entries = engine::PlistReader::readDictionary(kFile);
    for (const engine::ValueMap::Entry& entry : entries) {
        const std::string& id = entry.first;
        const engine::ValueMap& fields = entry.second.asDictionary();
        if (id.empty()) {
            ReportCatalogueFault(kTitle, "Invalid id in formating.xml");
            continue;
        }
        const engine::Value* type = fields.find("type");
        if (!type) {
            ReportCatalogueFault(kTitle, "type for %s not found", id.c_str());
            continue;
        }
        int typeCode = typeCodeFor(type->asString());
        if (typeCode == TextFormatting::kTypeNone) {
            ReportCatalogueFault(kTitle, "unknown type %s for %s", type->asString().c_str(),
                                 id.c_str());
            continue;
        }
        const engine::Value* font = fields.find("font");
        if (!font) {
            ReportCatalogueFault(kTitle, "font for %s not found", id.c_str());
            continue;
        }
        const engine::Value* size = fields.find("size");
        bool isImage = typeCode == TextFormatting::kTypeImage;
        if (!size && !isImage) {
            ReportCatalogueFault(kTitle, "size for %s not found", id.c_str());
            continue;
        }
        TextFormatting* formatting = createTextFormattingForID(id);
        formatting->setType(typeCode);
        formatting->setFont(ResolvePercentEscapes(font->asString()));
        if (!isImage) formatting->setSize(size->asFloat());
    }
}

void FormattingCache::resetForTesting() {
    mRecords.clear();
    mLoaded = false;
}

}  // namespace jox
