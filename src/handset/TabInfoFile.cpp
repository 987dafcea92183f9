#include "handset/TabInfoFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/PlistReader.h"
#include "handset/HandSet.h"
#include "handset/NodeDictionary.h"
#include "handset/TabIndex.h"

namespace {

constexpr const char* kTag = "TabInfo";

std::string TextOf(const engine::ValueMap& map, const char* key) {
    const engine::Value* value = map.find(key);
    return value ? value->asString() : std::string();
}

// A field's leading number, its tail ignored; 0 when there is none, and,
// with a log line, when it does not fit an int.
int ReadTabNumber(const std::string& field) {
    errno = 0;
    const long number = std::strtol(field.c_str(), nullptr, 10);
    if (errno == ERANGE || number > INT_MAX || number < INT_MIN) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "Tab number %s out of range; 0 taken", field.c_str());
        return 0;
    }
    return static_cast<int>(number);
}

}  // namespace

TabNumbers ReadTabNumbers(const std::string& text) {
    TabNumbers numbers{};
    size_t slot = 0;
    size_t start = 0;
    while (slot < numbers.size() && start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) numbers[slot++] = ReadTabNumber(text.substr(start, comma - start));
        start = comma + 1;
    }
    return numbers;
}

void LoadTabInfo(const char* path, const NodeDictionary* buttons) {
    const std::string name = path ? path : "";
    const engine::Value root = engine::PlistReader::readFile(name);
    if (root.getType() != engine::Value::Type::Dictionary) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "Tab Info File Not Found %s", name.c_str());
        return;
    }
    const engine::ValueMap& info = root.asDictionary();
    const engine::Value* tabs = info.find("ButtonTabs");
    if (!tabs) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "TabInfo Not Found %s", name.c_str());
        return;
    }
    for (const engine::ValueMap::Entry& entry : tabs->asDictionary()) {
        if (entry.second.getType() != engine::Value::Type::Dictionary) {
            engine::logPrint(engine::LogPriority::Debug, kTag, "Tab entry %s is no dictionary; skipped",
                             entry.first.c_str());
            continue;
        }
        engine::Node* node = buttons ? buttons->find(entry.first) : nullptr;
        if (!node) continue;
        auto* record = dynamic_cast<TabIndex*>(node->getUserObject());
        if (!record) continue;
        const TabNumbers n = ReadTabNumbers(TextOf(entry.second.asDictionary(), "TabIndex"));
        record->SetTabIndex(n[0], n[1], n[2], n[3], n[4]);
        record->SetOrignalColor(node->getColor());
    }
    HandSet::SetHoverOn(buttons, TextOf(info, "DefaultHover").c_str());
}
