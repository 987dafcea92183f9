#pragma once

#include <cstdint>

// Colour numbers shared by the board, the game layer and the picture names.
enum : int16_t {
    COLOR_NONE = -1,
    COLOR_VIOLET = 1,
    COLOR_PINK = 2,
    COLOR_ORANGE = 3,
    COLOR_BLUE = 4,
    COLOR_GREEN = 5,
    COLOR_YELLOW = 6,
};

// Kinds of special cell (CBoardData::mSpecialType).
enum : int16_t {
    SPECIAL_NONE = 0,
    SPECIAL_SHUFFLE = 1,
    SPECIAL_KEY = 2,
    SPECIAL_LOCK = 3,
};

// One cell of the board. The layer reads these fields directly, so their
// order and 16-bit width are part of the contract.
class CBoardData {
public:
    int16_t mShuffledGridId = -1;  // index this record left in the last shuffle; -1 once shown
    int16_t mNewlySelected = 0;    // joined the region during the current move
    int16_t mColor = 0;
    int16_t mSelected = 0;  // part of the flooded region
    int16_t mActive = 1;    // 0 marks a hole
    int16_t mSpecialType = SPECIAL_NONE;
};

static_assert(sizeof(CBoardData) == 6 * sizeof(int16_t), "cell records hold six 16-bit fields");
