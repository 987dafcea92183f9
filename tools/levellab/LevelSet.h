#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LevelValidator.h"
#include "game/board/CBoardSettings.h"

// An asset folder's puzzles as the game reads them: the settings file
// through the game's reader and the board's own handling of its values,
// and every level file through the game's level-file reader, each checked.
struct PuzzleFile {
    int puzzle = 0;  // 0: no level files, the full board
    int level = 1;   // the level number shown for it
    std::string name;
    bool found = false;
    size_t bytes = 0;
    LevelCheck check;
};

struct LevelSet {
    CBoardSettings board;  // the values the board ends up with
    int maxLevels = 0;
    std::vector<PuzzleFile> puzzles;
    std::vector<std::string> log;  // what the game's readers logged
    // Why nothing could be read (no such folder, settings missing or not a
    // property list); empty when the set was read.
    std::string unreadable;

    // assetRoot: the folder holding Raw/Generic/.
    static LevelSet Read(const std::string& assetRoot);
};
