#pragma once

#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace desktop {

// How far the program got while the random player played it.
struct PlayCounts {
    long levelsStarted = 0;
    long levelsWon = 0;
    long levelsLost = 0;
    long popUpsOpened = 0;
};

// Where the player is, as far as how a passenger plays goes.
enum class PlayMoment {
    Elsewhere,  // menus, the splash, the lobby
    Turn,       // the board waits for a move
    Busy,       // the board is moving between turns: taps now come early
    PopUp,      // a pop-up is up
};

// What the random player asks of the program it plays: the program's own
// rules, checked after every frame, and where a person would aim.
class MonkeyWatch {
public:
    virtual ~MonkeyWatch() = default;
    // After each frame: false, with what broke, when a rule is broken.
    virtual bool check(unsigned frame, std::string& broken) = 0;
    virtual PlayCounts counts() const = 0;
    // Whether the first level has ended (won, lost or left).
    virtual bool firstLevelOver() const = 0;
    // Centres of the enabled buttons on show, in view pixels.
    virtual void targets(std::vector<engine::Vec2>& out) const = 0;
    virtual PlayMoment moment() const = 0;
    // Where a passenger who plays the game, not just the screen, would tap
    // now (view pixels): with strong, for the level lab's strong move, else
    // for its casual one; false when no such place.
    virtual bool hint(bool strong, engine::Vec2& at) = 0;
    // A press there, or the key now, would end the program; the player
    // leaves those alone, as the run would stop there.
    virtual bool pressEndsProgram(float x, float y) const = 0;
    virtual bool keyEndsProgram(int code) const = 0;
};

}  // namespace desktop
