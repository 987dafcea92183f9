// Level files: the reader fills at most the grid it is given (checked by a
// guard after the grid), leaves the rest of the grid alone, and its pieces
// cover every non-space byte of the text exactly once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "game/CLevelFile.h"

namespace {

constexpr int16_t kUntouched = 0x5A5A;
constexpr int32_t kGuard = 8;

void checkPieces(const std::string& text, const std::vector<CLevelFile::Piece>& pieces) {
    size_t covered = 0;
    size_t previousEnd = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const CLevelFile::Piece& piece = pieces[i];
        FUZZ_CHECK(piece.length > 0);
        FUZZ_CHECK(piece.offset <= text.size() && piece.length <= text.size() - piece.offset);
        // In order, with at least one space between neighbours.
        FUZZ_CHECK(i == 0 || piece.offset > previousEnd);
        if (i > 0) FUZZ_CHECK(text[piece.offset - 1] == ' ');
        for (size_t at = piece.offset; at < piece.offset + piece.length; ++at) FUZZ_CHECK(text[at] != ' ');
        previousEnd = piece.offset + piece.length;
        covered += piece.length;
    }
    size_t nonSpace = 0;
    for (char c : text) nonSpace += c != ' ';
    FUZZ_CHECK(covered == nonSpace);
}

void checkParse(const std::string& text, const std::vector<CLevelFile::Piece>& pieces, int32_t capacity) {
    const size_t cells = static_cast<size_t>(capacity) + kGuard;
    std::unique_ptr<int16_t[]> grid(new int16_t[cells]);
    for (size_t i = 0; i < cells; ++i) grid[i] = kUntouched;

    const int32_t count = CLevelFile::ParseValues(text, grid.get(), capacity);
    FUZZ_CHECK(count >= 0 && static_cast<size_t>(count) == pieces.size());
    const int32_t stored = count < capacity ? count : capacity;
    for (int32_t i = 0; i < stored; ++i) FUZZ_CHECK(grid[i] == pieces[i].value);
    for (size_t i = static_cast<size_t>(stored); i < cells; ++i) FUZZ_CHECK(grid[i] == kUntouched);

    // The debug view prints one line per row.
    if (capacity > 0) {
        const int32_t cols = capacity < 13 ? capacity : 13;
        const int32_t rows = capacity / cols;
        const std::string view = CLevelFile::FormatGrid(grid.get(), rows, cols);
        size_t lineBreaks = 0;
        for (char c : view) lineBreaks += c == '\n';
        FUZZ_CHECK(lineBreaks == static_cast<size_t>(rows));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<CLevelFile::Piece> pieces = CLevelFile::Split(text);
    checkPieces(text, pieces);

    // Grids smaller than, equal to and larger than the file, and two fixed
    // board sizes.
    const int32_t count = static_cast<int32_t>(pieces.size());
    for (int32_t capacity : {0, 1, count / 2, count, count + 1, 12 * 12, 14 * 14}) checkParse(text, pieces, capacity);
    return 0;
}
