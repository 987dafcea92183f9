#include "game/CTintpoolConfig.h"

#include <string>

#include "engine/core/Log.h"

namespace {

const char* const kTag = "Tintpool";

int32_t IntOf(const engine::ValueMap& dictionary, const char* key) {
    const engine::Value* value = dictionary.find(key);
    return value ? value->asInt() : 0;
}

}  // namespace

void CTintpoolConfig::Read(const engine::ValueMap& root, CBoardSettings* settings, int32_t& maxLevels,
                           std::vector<int32_t>& levels) {
    static const engine::ValueMap kEmpty;
    if (root.empty()) engine::logPrint(engine::LogPriority::Debug, kTag, "%s missing or empty, defaults kept", kPath);
    const engine::Value* generalValue = root.find("General");
    const engine::ValueMap* general = generalValue && generalValue->getType() == engine::Value::Type::Dictionary
                                          ? &generalValue->asDictionary()
                                          : &kEmpty;
    if (general == &kEmpty && !root.empty())
        engine::logPrint(engine::LogPriority::Debug, kTag, "%s: no \"General\" dictionary, board defaults kept", kPath);

    settings->mNumberOfCol = IntOf(*general, "NumberOfCol");
    settings->mNumberOfRow = IntOf(*general, "NumberOfRow");
    settings->mMinNumberOfLocks = IntOf(*general, "MinNumberOfLocks");
    settings->mMaxNumberOfLocks = IntOf(*general, "MaxNumberOfLocks");
    settings->mMaxMovesForWin = IntOf(*general, "MaxMovesForWin");
    maxLevels = IntOf(*general, "MaxLevels");
    if (maxLevels < 0) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "%s: MaxLevels %d is negative, playing without puzzle files",
                         kPath, maxLevels);
        maxLevels = 0;
    }

    const engine::Value* levelsValue = root.find("Levels");
    const engine::ValueMap* levelMap = levelsValue && levelsValue->getType() == engine::Value::Type::Dictionary
                                           ? &levelsValue->asDictionary()
                                           : nullptr;
    if (!levelMap && maxLevels > 0)
        engine::logPrint(engine::LogPriority::Debug, kTag, "%s: no \"Levels\" dictionary, every puzzle shows level 1",
                         kPath);
    levels.assign(maxLevels, 1);
    for (int32_t k = 1; levelMap && k <= maxLevels; ++k) {
        const int16_t level = static_cast<int16_t>(IntOf(*levelMap, std::to_string(k).c_str()));
        if (level > 0) levels[k - 1] = level;
    }

    settings->mColorRangeStart = 1;
    settings->mColorRangeEnd = 6;
}
