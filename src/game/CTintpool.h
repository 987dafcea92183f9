#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Layer.h"
#include "game/board/CBoard.h"

// The game layer. It owns the board and, level by level, picks the puzzle
// and its level file. Its members are spread over several source files:
// CTintpool.cpp (life cycle) and CTintpoolLevels.cpp (settings, puzzle
// order, level files).
class CTintpool : public engine::Layer {
public:
    static CTintpool* create();
    CTintpool();
    ~CTintpool() override;
    bool init() override;

    // Reads the settings file, shapes the board, fills mMaxLevels and mLevels.
    virtual void ReadConfigFile();
    // Moves mCurrentPuzzle on to the next puzzle of the cycle (0: none).
    virtual void GeneratePuzzleNumber();
    // Reads puzzle `puzzle`'s level file into the first `gridCount` entries
    // of `layout`; cells the file does not cover keep their value. Returns 1.
    virtual int16_t LoadLevelForGame(int16_t puzzle, int16_t gridCount, int16_t*& layout);

    CBoard* mBoard = nullptr;

    // Puzzles.
    int32_t mMaxLevels = 0;
    std::vector<int32_t> mLevels;       // level number shown for puzzle k at k - 1
    std::vector<int32_t> mPuzzleOrder;  // puzzle k at k - 1
    int32_t mPuzzleIndex = -1;          // position of the current puzzle in mPuzzleOrder
    int32_t mCurrentPuzzle = 0;         // 0: no level file in use
    int16_t* mLevelLayout = nullptr;    // mMaxGrid cell values for CBoard::InitLevel
};
