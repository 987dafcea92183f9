#include "LevelSet.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "game/CLevelFile.h"
#include "game/CTintpoolConfig.h"
#include "game/board/BoardLog.h"
#include "game/board/CBoard.h"

namespace {
std::vector<std::string>* gBoardLog = nullptr;

// The readers log into the set only while it is being read.
struct LogSinksReset {
    ~LogSinksReset() {
        SetBoardLogSink(nullptr);
        gBoardLog = nullptr;
        engine::setLogSink(nullptr);
    }
};
}  // namespace

LevelSet LevelSet::Read(const std::string& assetRoot) {
    LevelSet set;
    std::error_code error;
    if (!std::filesystem::is_directory(assetRoot, error)) {
        set.unreadable = "no folder at " + assetRoot;
        return set;
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    // Resolved names are looked up again when read, so the root must be absolute.
    const std::filesystem::path absolute = std::filesystem::absolute(assetRoot, error);
    files.setSearchPaths({error ? assetRoot : absolute.lexically_normal().string()});
    files.setPopupNotify(false);
    engine::setLogSink([&set](const engine::LogLine& line) {
        set.log.push_back((line.tag.empty() ? "" : line.tag + ": ") + line.text);
    });
    gBoardLog = &set.log;
    SetBoardLogSink([](const char* line) { gBoardLog->push_back(std::string("CBoard: ") + line); });
    const LogSinksReset reset;

    CBoardSettings settings;
    const engine::ValueMap root = engine::PlistReader::readDictionary(CTintpoolConfig::kPath);
    // The game would play on with its defaults; measuring those would
    // report on puzzles the folder does not hold.
    if (root.empty()) {
        set.unreadable = std::string("cannot read the settings ") + CTintpoolConfig::kPath + " in " + assetRoot;
        return set;
    }
    std::vector<int32_t> levels;
    CTintpoolConfig::Read(root, &settings, set.maxLevels, levels);
    {
        CBoard board;
        board.InitBoard(&settings);
        set.board.mNumberOfRow = board.GetMaxRow();
        set.board.mNumberOfCol = board.GetMaxCol();
        set.board.mColorRangeStart = board.GetColorRangeStartValue();
        set.board.mColorRangeEnd = board.GetColorRangeEndValue();
        set.board.mMinNumberOfLocks = board.GetMinLock();
        set.board.mMaxNumberOfLocks = board.GetMaxLock();
        set.board.mMaxMovesForWin = board.GetMaxMove();
    }

    const int rows = set.board.mNumberOfRow;
    const int cols = set.board.mNumberOfCol;
    const LevelValidator validator(rows, cols, set.board.mMaxNumberOfLocks);
    if (set.maxLevels == 0) {
        PuzzleFile full;
        full.name = "(no level files: full board)";
        full.found = true;
        full.check = validator.Check(std::string());
        full.check.findings.clear();  // no text is expected here
        set.puzzles.push_back(full);
    }
    for (int k = 1; k <= set.maxLevels; ++k) {
        PuzzleFile file;
        file.puzzle = k;
        file.level = levels[k - 1];
        file.name = CLevelFile::PathForPuzzle(k);
        std::string text;
        file.found = CLevelFile::ReadText(k, text);
        file.bytes = text.size();
        file.check = validator.Check(text);
        if (!file.found)
            file.check.findings.insert(file.check.findings.begin(),
                                       LevelFinding{LevelFinding::Severity::Error, "missing: every cell playable"});
        set.puzzles.push_back(file);
    }
    return set;
}
