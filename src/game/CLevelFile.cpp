#include "game/CLevelFile.h"

#include <cstdio>
#include <cstdlib>

#include "engine/io/FileUtils.h"

std::string CLevelFile::PathForPuzzle(int32_t puzzle) {
    char name[32];
    std::snprintf(name, sizeof name, "tppuzl%03d.txt", puzzle);
    return std::string("Raw/Generic/") + name;
}

bool CLevelFile::ReadText(int32_t puzzle, std::string& text) {
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string path = files.fullPathForFilename(PathForPuzzle(puzzle));
    text.clear();
    return !path.empty() && files.getText(path, text);
}

std::vector<CLevelFile::Piece> CLevelFile::Split(const std::string& text) {
    std::vector<Piece> pieces;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at == text.size()) break;
        const size_t begin = at;
        while (at < text.size() && text[at] != ' ') ++at;
        // Leading white space, a sign and digits up to the first non-digit,
        // as atoi reads them; strtol keeps an overlong number defined.
        const std::string piece = text.substr(begin, at - begin);
        const long value = std::strtol(piece.c_str(), nullptr, 10);
        pieces.push_back(Piece{begin, at - begin, static_cast<int16_t>(value)});
    }
    return pieces;
}

int32_t CLevelFile::ParseValues(const std::string& text, int16_t* layout, int32_t capacity) {
    const std::vector<Piece> pieces = Split(text);
    for (size_t i = 0; i < pieces.size() && static_cast<int32_t>(i) < capacity; ++i) layout[i] = pieces[i].value;
    return static_cast<int32_t>(pieces.size());
}

std::string CLevelFile::FormatGrid(const int16_t* layout, int32_t rows, int32_t cols) {
    std::string out;
    char value[16];
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < cols; ++col) {
            std::snprintf(value, sizeof value, "%d ", layout[row * cols + col]);
            out += value;
        }
        out += "\n ";
    }
    return out;
}
