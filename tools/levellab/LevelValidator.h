#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Checks one level file against the board it is meant for, reading it with
// the game's own reader.
struct LevelFinding {
    enum class Severity { Note, Error };
    Severity severity;
    std::string message;
};

struct LevelCheck {
    std::vector<int16_t> layout;  // the cell values the game would use
    int values = 0;               // values in the text
    std::vector<LevelFinding> findings;

    bool Ok() const {
        for (const LevelFinding& f : findings)
            if (f.severity == LevelFinding::Severity::Error) return false;
        return true;
    }
};

class LevelValidator {
public:
    LevelValidator(int rows, int cols, int maxLocks) : mRows(rows), mCols(cols), mMaxLocks(maxLocks) {}
    virtual ~LevelValidator() = default;

    LevelCheck Check(const std::string& text) const;

private:
    void CheckPieces(const std::string& text, LevelCheck& check) const;
    void CheckShape(LevelCheck& check) const;
    std::string Where(int index) const;

    int mRows;
    int mCols;
    int mMaxLocks;
};
