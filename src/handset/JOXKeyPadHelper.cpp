#include "handset/JOXKeyPadHelper.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"

std::map<EKeyType, int> JOXKeyPadHelper::keyValues;

namespace {

constexpr const char* kTag = "JOXKeyPadHelper";

struct KeyName {
    EKeyType key;
    const char* name;
};

// In logical key order: it decides which key wins a shared raw code.
constexpr KeyName kKeyNames[] = {
    {kTypeKeyboardBackClicked, "kTypeKeyboardBackClicked"},
    {kTypeKeyboardStartClicked, "kTypeKeyboardStartClicked"},
    {kTypeLeftDpadClicked, "kTypeLeftDpadClicked"},
    {kTypeRightDpadClicked, "kTypeRightDpadClicked"},
    {kTypeUpDpadClicked, "kTypeUpDpadClicked"},
    {kTypeDownDpadClicked, "kTypeDownDpadClicked"},
    {kTypeAClicked, "kTypeAClicked"},
    {kTypeBClicked, "kTypeBClicked"},
    {kTypeXClicked, "kTypeXClicked"},
    {kTypeYClicked, "kTypeYClicked"},
    {kTypeJoyBackClicked, "kTypeJoyBackClicked"},
    {kTypeJoyStartClicked, "kTypeJoyStartClicked"},
    {kTypeJoyAClicked, "kTypeJoyAClicked"},
    {kTypeJoyBClicked, "kTypeJoyBClicked"},
    {kTypeJoyXClicked, "kTypeJoyXClicked"},
    {kTypeJoyYClicked, "kTypeJoyYClicked"},
};

}  // namespace

// A file of the same name elsewhere on a search path is not the installation's.
bool JOXKeyPadHelper::IsPackaged(const std::string& resolved) {
    // A name resolved inside the package stays relative to it (the seat's
    // asset source); a file of the file system counts when it lies in an
    // assets folder.
    if (resolved.empty()) return false;
    return resolved.front() != '/' || resolved.find("assets") != std::string::npos;
}

void JOXKeyPadHelper::ReadHandSetValues() {
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string jox = files.fullPathForFilename(kJoxKeyMapFile);
    const std::string android = files.fullPathForFilename(kAndroidKeyMapFile);
    std::string chosen;
    if (IsPackaged(android)) {
        chosen = android;
    } else if (IsPackaged(jox)) {
        chosen = jox;
    } else {
        engine::logPrint(engine::LogPriority::Debug, kTag, "Did not find '%s'", kJoxKeyMapFile);
        return;
    }

    keyValues.clear();
    const engine::ValueMap file = engine::PlistReader::readDictionary(chosen);
    const engine::Value* values = file.find("KeyValues");
    if (!values || values->getType() != engine::Value::Type::Dictionary) return;
    for (const KeyName& entry : kKeyNames) {
        const engine::Value* code = values->asDictionary().find(entry.name);
        keyValues[entry.key] = code ? code->asInt() : 0;
    }
}

int JOXKeyPadHelper::MapCorrespondingHandSetValues(int raw) {
    for (const KeyName& entry : kKeyNames)
        if (keyValues[entry.key] == raw) return entry.key;
    return -1;
}
