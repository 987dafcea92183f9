#pragma once

#include <string>
#include <vector>

// One puzzle's share of deals won within the move limit by each player.
struct PuzzleRates {
    int puzzle = 0;
    double strong = 0;
    double look1 = 0;  // the casual player looking one move ahead
    double look2 = 0;  // and two moves ahead
};

// The difficulty a puzzle cycle is held to: every puzzle fair for a strong
// player, the casual two-move player's rate falling from an easy first
// puzzle to a hard last one.
struct RampBounds {
    double strongMin = 0.99;
    double firstLook2Min = 0.85;
    double lastLook2Max = 0.55;
    // A step back: a puzzle easier than the hardest one before it. The
    // noise of 1,000 deals is about 1.5 points, so smaller ones are noise.
    double stepBackMax = 0.04;
    // For runs on fewer deals than the 1,000 the bounds are meant for:
    // every bound widened by this many standard errors of a share at the
    // bound on `deals` deals (a step, which compares two shares, by that
    // many of their difference).
    double spreads = 0;
    int deals = 0;
};

class RampCheck {
public:
    explicit RampCheck(const RampBounds& bounds) : mBounds(bounds) {}
    virtual ~RampCheck() = default;

    // One line per bound a puzzle breaks; empty when the ramp holds.
    std::vector<std::string> Breaches(const std::vector<PuzzleRates>& rates) const;

private:
    // How far a bound at `share` widens: the set number of standard errors
    // of `samples` independent shares' sum.
    double Slack(double share, double samples) const;

    RampBounds mBounds;
};
