#pragma once

#include "handset/TabIndex.h"

namespace engine {
class Node;
}
class NodeDictionary;

// The seat's handset: a remote keypad with a direction pad and buttons.
// Exactly one button of the running screen can hold the hover, shown by a
// slow pulse of its scale. While the handset is off every operation here
// does nothing.
class HandSet {
public:
    // Set once at start-up from the configuration's handset switch; while
    // false, nothing reacts to the handset.
    static bool mEnabled;

    // Tag of the pulse action on the hovered button.
    static constexpr int kHoverActionTag = 100;

    // Starts the pulse, only on a button that zooms on touch down.
    static void SetHoverOn(engine::Node* button);
    // Back to scale 1 without the pulse.
    static void RemoveHover(engine::Node* button);
    // Moves the hover from `previous` (may be null) to `button`.
    static void SetHoverOn(engine::Node* button, engine::Node* previous);
    // Clears the hover, then gives it to the first button whose record
    // carries `name`.
    static void SetHoverOn(const NodeDictionary* buttons, const char* name);
    // Every hovered button loses its flag and its pulse.
    static void ResetHover(const NodeDictionary* buttons);

    // The first button (in layout order) whose record holds the hover / whose
    // own tab number is `tab`; null when there is none.
    static engine::Node* FindHoverObject(const NodeDictionary* buttons);
    static engine::Node* FindObjectWithTab(const NodeDictionary* buttons, int tab);
    // Moves the hover one step in direction `type`, passing over hidden and
    // disabled buttons. False when nothing is hovered, a neighbour number
    // belongs to no button, or the chain loops; the hover then stays. True
    // when the hover moved or there is no neighbour that way.
    static bool SetHighLightOn(const NodeDictionary* buttons, TabType type);
    // Presses the hovered button as a finished tap would.
    static void SetClickOnHoveredButton(const NodeDictionary* buttons);
};
