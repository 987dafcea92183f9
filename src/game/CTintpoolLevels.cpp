#include <string>

#include "engine/core/Log.h"
#include "engine/io/PlistReader.h"
#include "game/CLevelFile.h"
#include "game/CTintpool.h"
#include "game/CTintpoolConfig.h"

namespace {
const char* const kTag = "Tintpool";
}

void CTintpool::ReadConfigFile() {
    CBoardSettings settings;
    const engine::ValueMap root = engine::PlistReader::readDictionary(CTintpoolConfig::kPath);
    CTintpoolConfig::Read(root, &settings, mMaxLevels, mLevels);
    // The board keeps its own value wherever a setting is 0 or missing.
    mBoard->InitBoard(&settings);
}

void CTintpool::GeneratePuzzleNumber() {
    if (mMaxLevels == 0) {
        mCurrentPuzzle = 0;
    } else if (mPuzzleIndex < mMaxLevels - 1) {
        mPuzzleIndex += 1;
        mCurrentPuzzle = mPuzzleOrder[mPuzzleIndex];
    } else {
        mPuzzleIndex = 0;
        mCurrentPuzzle = mPuzzleOrder[0];
    }
}

int16_t CTintpool::LoadLevelForGame(int16_t puzzle, int16_t gridCount, int16_t*& layout) {
    std::string text;
    if (!CLevelFile::ReadText(puzzle, text)) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "level file %s missing, every cell playable",
                         CLevelFile::PathForPuzzle(puzzle).c_str());
    } else {
        // Longer than the 999 bytes a level file is meant to hold: read whole.
        if (text.size() > 999)
            engine::logPrint(engine::LogPriority::Debug, kTag, "level file %s holds %zu bytes",
                             CLevelFile::PathForPuzzle(puzzle).c_str(), text.size());
        if (layout) CLevelFile::ParseValues(text, layout, gridCount);
    }
    const int32_t rows = mBoard->GetMaxRow();
    const int32_t cols = mBoard->GetMaxCol();
    if (layout && rows * cols <= gridCount)
        engine::logPrint(engine::LogPriority::Debug, kTag, "%s", CLevelFile::FormatGrid(layout, rows, cols).c_str());
    return 1;
}
