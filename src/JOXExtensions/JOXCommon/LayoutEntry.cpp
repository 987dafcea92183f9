#include "JOXExtensions/JOXCommon/LayoutEntry.h"

#include "JOXExtensions/JOXCommon/LoaderLog.h"

namespace layout {

namespace {

std::string textOf(const engine::ValueMap& entry, const char* key) {
    const engine::Value* value = entry.find(key);
    return value ? value->asString() : std::string();
}

float floatOf(const engine::ValueMap& entry, const char* key) {
    const engine::Value* value = entry.find(key);
    return value ? value->asFloat() : 0.0f;
}

}  // namespace

NodeType nodeTypeOf(const std::string& keyword) {
    static const struct {
        const char* keyword;
        NodeType type;
    } kTypes[] = {
        {"CCControlButton", NodeType::Button},
        {"CCSprite", NodeType::Sprite},
        {"CCText", NodeType::Text},
        {"CCAnimation", NodeType::Animation},
        {"CCScrollView", NodeType::ScrollView},
        {"CCNode", NodeType::Placeholder},
        {"CCFrame", NodeType::Group},
    };
    for (const auto& known : kTypes)
        if (keyword == known.keyword) return known.type;
    return NodeType::Unknown;
}

Entry readEntry(const engine::ValueMap& entry) {
    Entry read;
    read.name = textOf(entry, "name");
    read.type = textOf(entry, "type");
    read.btnSpriteName = textOf(entry, "btnSpriteName");
    read.selector = textOf(entry, "selector");
    read.textName = textOf(entry, "CCTextName");
    read.x = floatOf(entry, "x");
    read.y = floatOf(entry, "y");
    const engine::Value* scale9 = entry.find("CCScale9");
    read.scale9 = scale9 ? scale9->asInt() : 0;
    read.width = floatOf(entry, "width");
    read.height = floatOf(entry, "height");
    return read;
}

void applyGroupOffset(Entry& entry, float offsetX, float offsetY) {
    if (offsetX > 0) entry.x -= offsetX;
    if (offsetY > 0) entry.y -= offsetY;
}

const engine::ValueMap* nodeEntries(const engine::ValueMap& level) {
    const engine::Value* nodes = level.find("CCNodes");
    if (!nodes) nodes = level.find("Children");
    if (!nodes || nodes->getType() != engine::Value::Type::Dictionary) return nullptr;
    return &nodes->asDictionary();
}

bool buttonFrames(const std::string& name, ButtonFrames& frames) {
    if (name.size() < 2) return false;
    std::string base = name.substr(0, name.size() - 2);
    frames.normal = name;
    frames.highlighted = base + "_h";
    frames.selected = base + "_d";
    frames.disabled = base + "_i";
    return true;
}

void forEachNumbered(const engine::ValueMap& numbered, const char* what,
                     const std::function<void(int number, const engine::ValueMap& entry)>& visit) {
    int count = static_cast<int>(numbered.size());
    for (int number = 1; number <= count; ++number) {
        const engine::Value* entry = numbered.find(std::to_string(number));
        if (!entry) {
            loaderLog("Missing %s %d; skipped", what, number);
            continue;
        }
        if (entry->getType() != engine::Value::Type::Dictionary) {
            loaderLog("The %s %d is not a dictionary; skipped", what, number);
            continue;
        }
        visit(number, entry->asDictionary());
    }
}

bool flagOf(const std::string& text) { return !(text.empty() || text == "0" || text == "false"); }

}  // namespace layout
