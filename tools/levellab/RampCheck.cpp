#include "RampCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string Line(const char* format, int puzzle, double rate, double bound) {
    char text[160];
    std::snprintf(text, sizeof text, format, puzzle, 100 * rate, 100 * bound);
    return text;
}

}  // namespace

double RampCheck::Slack(double share, double samples) const {
    if (mBounds.deals <= 0) return 0;
    return mBounds.spreads * std::sqrt(samples * share * (1 - share) / mBounds.deals);
}

std::vector<std::string> RampCheck::Breaches(const std::vector<PuzzleRates>& rates) const {
    std::vector<std::string> breaches;
    if (rates.empty()) return breaches;
    const double strongFloor = mBounds.strongMin - Slack(mBounds.strongMin, 1);
    for (const PuzzleRates& r : rates) {
        if (r.strong < strongFloor)
            breaches.push_back(
                Line("puzzle %d: the strong player wins %.1f %%, below %.1f %%", r.puzzle, r.strong, strongFloor));
    }
    const PuzzleRates& first = rates.front();
    const double firstFloor = mBounds.firstLook2Min - Slack(mBounds.firstLook2Min, 1);
    if (first.look2 < firstFloor)
        breaches.push_back(Line("puzzle %d, the first: the two-move player wins %.1f %%, below %.1f %%", first.puzzle,
                                first.look2, firstFloor));
    const PuzzleRates& last = rates.back();
    const double lastCeiling = mBounds.lastLook2Max + Slack(mBounds.lastLook2Max, 1);
    if (last.look2 > lastCeiling)
        breaches.push_back(Line("puzzle %d, the last: the two-move player wins %.1f %%, above %.1f %%", last.puzzle,
                                last.look2, lastCeiling));
    double hardest = first.look2;
    for (size_t p = 1; p < rates.size(); ++p) {
        const double allowed = hardest + mBounds.stepBackMax + Slack(hardest, 2);
        if (rates[p].look2 > allowed)
            breaches.push_back(
                Line("puzzle %d: the two-move player wins %.1f %%, a step back above the "
                     "%.1f %% the puzzles before it allow",
                     rates[p].puzzle, rates[p].look2, allowed));
        hardest = std::min(hardest, rates[p].look2);
    }
    return breaches;
}
