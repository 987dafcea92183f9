#include "RampCheck.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Line(const char* format, int puzzle, double rate, double bound) {
    char text[160];
    std::snprintf(text, sizeof text, format, puzzle, 100 * rate, 100 * bound);
    return text;
}

}  // namespace

std::vector<std::string> RampCheck::Breaches(const std::vector<PuzzleRates>& rates) const {
    std::vector<std::string> breaches;
    if (rates.empty()) return breaches;
    const double m = mBounds.margin;
    for (const PuzzleRates& r : rates) {
        if (r.strong < mBounds.strongMin - m)
            breaches.push_back(Line("puzzle %d: the strong player wins %.1f %%, below %.1f %%", r.puzzle,
                                    r.strong, mBounds.strongMin - m));
    }
    const PuzzleRates& first = rates.front();
    if (first.look2 < mBounds.firstLook2Min - m)
        breaches.push_back(Line("puzzle %d, the first: the two-move player wins %.1f %%, below %.1f %%",
                                first.puzzle, first.look2, mBounds.firstLook2Min - m));
    const PuzzleRates& last = rates.back();
    if (last.look2 > mBounds.lastLook2Max + m)
        breaches.push_back(Line("puzzle %d, the last: the two-move player wins %.1f %%, above %.1f %%",
                                last.puzzle, last.look2, mBounds.lastLook2Max + m));
    double hardest = first.look2;
    for (size_t p = 1; p < rates.size(); ++p) {
        const double allowed = hardest + mBounds.stepBackMax + m;
        if (rates[p].look2 > allowed)
            breaches.push_back(Line("puzzle %d: the two-move player wins %.1f %%, a step back above the "
                                    "%.1f %% the puzzles before it allow",
                                    rates[p].puzzle, rates[p].look2, allowed));
        hardest = std::min(hardest, rates[p].look2);
    }
    return breaches;
}
