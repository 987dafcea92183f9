#pragma once

#include <string>
#include <vector>

namespace desktop {

// One scripted event, due before a frame is drawn; a screenshot then holds
// the frame before.
struct ScriptStep {
    enum class Kind {
        Down,
        Move,
        Up,
        Press,
        Release,
        Screenshot,
        Focus,
        Minimise,
        Restore,
        Wheel,
        LoseContext,
        // Where the watch's strong player would play: pressed (code 1) and
        // released (code 0) at the place it named on the press.
        Hint
    };
    Kind kind = Kind::Down;
    unsigned frame = 0;
    float x = 0;
    float y = 0;
    int code = 0;      // key code, 1/0 for focus gained/lost, or wheel notches
    std::string path;  // screenshot file
    int line = 0;
};

struct InputScript {
    std::vector<ScriptStep> steps;  // in frame order
    unsigned length = 0;            // the frame after the last step's
};

// Reads the whole text or nothing: false with "line N: ..." for the first
// bad line.
bool parseScript(const std::string& text, InputScript& script, std::string& error);

}  // namespace desktop
