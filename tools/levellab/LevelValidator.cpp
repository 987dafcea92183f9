#include "LevelValidator.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>

#include "game/CLevelFile.h"

namespace {

void Add(LevelCheck& check, LevelFinding::Severity severity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

void Add(LevelCheck& check, LevelFinding::Severity severity, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    check.findings.push_back(LevelFinding{severity, text});
}

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string LevelValidator::Where(int index) const {
    char text[48];
    std::snprintf(text, sizeof text, "cell %d (row %d, column %d)", index, index / mCols + 1, index % mCols + 1);
    return text;
}

LevelCheck LevelValidator::Check(const std::string& text) const {
    LevelCheck check;
    const int cells = mRows * mCols;
    check.layout.assign(cells, 1);
    check.values = CLevelFile::ParseValues(text, check.layout.data(), cells);
    if (text.size() > 999)
        Add(check, LevelFinding::Severity::Note, "%zu bytes, longer than 999: read whole", text.size());
    CheckPieces(text, check);
    CheckShape(check);
    return check;
}

void LevelValidator::CheckPieces(const std::string& text, LevelCheck& check) const {
    const int cells = mRows * mCols;
    const std::vector<CLevelFile::Piece> pieces = CLevelFile::Split(text);
    // Values the author wrote: a piece without digits is a trap, not a value.
    int counted = 0;
    for (int k = 0; k < static_cast<int>(pieces.size()); ++k) {
        const CLevelFile::Piece& piece = pieces[k];
        const std::string body = text.substr(piece.offset, piece.length);
        size_t at = 0;
        while (at < body.size() && IsBlank(body[at])) ++at;
        const size_t digits = at;
        if (at < body.size() && (body[at] == '-' || body[at] == '+')) ++at;
        const size_t firstDigit = at;
        while (at < body.size() && std::isdigit(static_cast<unsigned char>(body[at]))) ++at;
        const bool hasNumber = at > firstDigit;
        size_t rest = at;
        while (rest < body.size() && IsBlank(body[rest])) ++rest;
        counted += hasNumber ? 1 : 0;
        // Past the grid the game stores nothing: only the count matters there.
        if (k >= cells) continue;

        if (!hasNumber && rest == body.size() && body.find('\n') != std::string::npos) {
            Add(check, LevelFinding::Severity::Error,
                "%s: a line break with spaces on both sides (or a space before it and the end "
                "after it) reads as an extra 0, a hole that shifts every later value",
                Where(k).c_str());
        } else if (rest < body.size() && body.find('\n', at) != std::string::npos) {
            Add(check, LevelFinding::Severity::Error,
                "%s: a line break without a space next to it joins two values; \"%s\" reads as "
                "%d and the value after the break is lost",
                Where(k).c_str(), body.substr(digits, rest - digits).c_str(), piece.value);
        } else if (!hasNumber || rest < body.size()) {
            Add(check, LevelFinding::Severity::Error, "%s: \"%s\" is not a single value, it reads as %d",
                Where(k).c_str(), body.c_str(), piece.value);
        } else if (piece.value != 0 && piece.value != 1) {
            Add(check, LevelFinding::Severity::Error, "%s: value %d, only 0 and 1 are meant", Where(k).c_str(),
                piece.value);
        }
    }

    if (counted < cells) {
        Add(check, LevelFinding::Severity::Error, "%d values for %d cells: the last %d cells stay playable", counted,
            cells, cells - counted);
    } else if (counted > cells) {
        Add(check, LevelFinding::Severity::Error, "%d values for %d cells: the last %d are ignored", counted, cells,
            counted - cells);
    }
}

void LevelValidator::CheckShape(LevelCheck& check) const {
    const int cells = mRows * mCols;
    const std::vector<int16_t>& layout = check.layout;
    int start = -1;
    for (int i = 0; i < cells && start < 0; ++i)
        if (layout[i] != 0) start = i;
    if (start < 0) {
        Add(check, LevelFinding::Severity::Error, "no playable cell");
        return;
    }

    // Shuffle, key and every lock need their own playable cell from a third
    // of the board on, the start cell excepted.
    int room = 0;
    for (int i = cells / 3; i < cells; ++i) room += (layout[i] == 1 && i != start) ? 1 : 0;
    if (room < 2 + mMaxLocks) {
        Add(check, LevelFinding::Severity::Error,
            "room for %d special cells from cell %d on, a level may need %d (shuffle, key, %d "
            "locks)",
            room, cells / 3, 2 + mMaxLocks, mMaxLocks);
    }

    // The flood never crosses a hole: a playable cell out of the start
    // cell's reach makes the level unwinnable.
    std::vector<char> reached(cells, 0);
    std::vector<int> stack{start};
    reached[start] = 1;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int col = at % mCols;
        const int next[4] = {col != mCols - 1 ? at + 1 : -1, col != 0 ? at - 1 : -1, at + mCols, at - mCols};
        for (int j : next) {
            if (j < 0 || j >= cells || reached[j] || layout[j] != 1) continue;
            reached[j] = 1;
            stack.push_back(j);
        }
    }
    int cut = 0;
    int first = -1;
    for (int i = 0; i < cells; ++i) {
        if (layout[i] != 0 && !reached[i]) {
            ++cut;
            if (first < 0) first = i;
        }
    }
    if (cut > 0) {
        Add(check, LevelFinding::Severity::Error,
            "%d playable cells cannot be reached from the start cell (first: %s): no level "
            "of this shape can be won",
            cut, Where(first).c_str());
    }
}
