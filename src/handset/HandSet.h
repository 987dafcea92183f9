#pragma once

// The seat's handset: a remote keypad with a direction pad and buttons.
class HandSet {
public:
    // Set once at start-up from the configuration's handset switch; while
    // false, nothing reacts to the handset.
    static bool mEnabled;
};
