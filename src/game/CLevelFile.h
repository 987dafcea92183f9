#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The text format of a level file: one value per cell in cell index order,
// 1 playable and 0 a hole. Values are separated by spaces only, so a line
// break must touch a space on exactly one side.
class CLevelFile {
public:
    struct Piece {
        size_t offset;  // in the text
        size_t length;
        int16_t value;  // as atoi reads the piece, truncated to 16 bits
    };

    // "Raw/Generic/tppuzl%03d.txt" for a puzzle number.
    static std::string PathForPuzzle(int32_t puzzle);

    // The whole text of a puzzle's level file, resolved through the file
    // utilities' search paths. False when it is missing or unreadable.
    static bool ReadText(int32_t puzzle, std::string& text);

    // The text split at spaces (runs of spaces are one separator).
    static std::vector<Piece> Split(const std::string& text);

    // Stores the first `capacity` values into `layout`, leaving the rest of
    // it as it was. Returns how many values the text holds.
    static int32_t ParseValues(const std::string& text, int16_t* layout, int32_t capacity);

    // The grid as the debug log shows it: rows of "%d " values, each row
    // ended with "\n ".
    static std::string FormatGrid(const int16_t* layout, int32_t rows, int32_t cols);
};
