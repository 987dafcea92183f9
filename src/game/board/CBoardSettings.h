#pragma once

#include <cstdint>

// The numbers that shape a board, carried from the settings file into
// CBoard::InitBoard. Values of 0 or less mean "keep the board's own".
class CBoardSettings {
public:
    CBoardSettings() = default;
    virtual ~CBoardSettings();

    int32_t mNumberOfCol = 10;
    int32_t mNumberOfRow = 10;
    int32_t mColorRangeStart = 1;
    int32_t mColorRangeEnd = 6;
    int32_t mMinNumberOfLocks = 1;
    int32_t mMaxNumberOfLocks = 3;
    int32_t mMaxMovesForWin = 10;
};
