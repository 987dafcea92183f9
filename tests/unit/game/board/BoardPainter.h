#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/CBoard.h"

// A board whose level state tests may set directly.
class TestBoard : public CBoard {
public:
    void SetTargetColor(int16_t color) { mTargetColor = color; }
    void SetPlayedColor(int16_t color) { mPlayedColor = color; }
};

// Paints a hand-set board: one token per cell, row by row, separated by
// white space. A token is "." for a hole, or a colour digit followed by any
// of S (shuffle), K (key), L (lock), * (in the region). The board is dealt
// first (so the start cell is the first playable one), then every cell is
// overwritten from the picture.
inline void PaintBoard(TestBoard& board, int rows, int cols, const std::string& picture, int16_t target,
                       int maxMoves = 10) {
    CBoardSettings settings;
    settings.mNumberOfRow = rows;
    settings.mNumberOfCol = cols;
    settings.mMaxMovesForWin = maxMoves;
    board.InitBoard(&settings);

    std::istringstream in(picture);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    std::vector<int16_t> layout(rows * cols, 1);
    for (size_t i = 0; i < tokens.size() && i < layout.size(); ++i) layout[i] = tokens[i] == "." ? 0 : 1;
    board.InitLevel(layout.data());

    CBoardData** cells = board.GetBoardState();
    for (size_t i = 0; i < tokens.size() && i < layout.size(); ++i) {
        CBoardData* cell = cells[i];
        const std::string& token = tokens[i];
        cell->mSpecialType = SPECIAL_NONE;
        if (token == ".") {
            cell->mColor = 0;
            continue;
        }
        cell->mColor = static_cast<int16_t>(token[0] - '0');
        cell->mSelected = static_cast<int>(i) == board.GetStartSelectedGrid() ? 1 : 0;
        for (char mark : token.substr(1)) {
            if (mark == 'S') cell->mSpecialType = SPECIAL_SHUFFLE;
            if (mark == 'K') cell->mSpecialType = SPECIAL_KEY;
            if (mark == 'L') cell->mSpecialType = SPECIAL_LOCK;
            if (mark == '*') cell->mSelected = 1;
        }
    }
    board.SetTargetColor(target);
}

// The region as a picture: "#" selected, "." hole, "o" outside.
inline std::string RegionPicture(CBoard& board) {
    std::string out;
    CBoardData** cells = board.GetBoardState();
    for (int i = 0; i < board.GetMaxGrid(); ++i) {
        if (i > 0 && i % board.GetMaxCol() == 0) out += '/';
        const CBoardData* cell = cells[i];
        out += cell->mActive == 0 ? '.' : (cell->mSelected == 1 ? '#' : 'o');
    }
    return out;
}
