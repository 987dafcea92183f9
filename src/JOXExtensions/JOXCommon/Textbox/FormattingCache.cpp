#include "JOXExtensions/JOXCommon/Textbox/FormattingCache.h"

#include "JOXExtensions/JOXCommon/Textbox/CatalogueText.h"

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

FormattingCache::FormattingCache() : CatalogueCache(kFile, kTitle) {}

void FormattingCache::ReadEntry(const std::string& id, const engine::ValueMap& fields) {
    const engine::Value* type = fields.find("type");
    if (!type) {
        ReportCatalogueFault(kTitle, "type for %s not found", id.c_str());
        return;
    }
    int typeCode = typeCodeFor(type->asString());
    if (typeCode == TextFormatting::kTypeNone) {
        ReportCatalogueFault(kTitle, "unknown type %s for %s", type->asString().c_str(), id.c_str());
        return;
    }
    const engine::Value* font = fields.find("font");
    if (!font) {
        ReportCatalogueFault(kTitle, "font for %s not found", id.c_str());
        return;
    }
    const engine::Value* size = fields.find("size");
    bool isImage = typeCode == TextFormatting::kTypeImage;
    if (!size && !isImage) {
        ReportCatalogueFault(kTitle, "size for %s not found", id.c_str());
        return;
    }
    TextFormatting* formatting = createTextFormattingForID(id);
    formatting->setType(typeCode);
    formatting->setFont(ResolvePercentEscapes(font->asString()));
    if (!isImage) formatting->setSize(size->asFloat());
}

}  // namespace jox
