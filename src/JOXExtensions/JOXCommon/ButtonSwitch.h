#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ControlButton.h"

class NodeDictionary;

using ButtonList = std::vector<engine::RefPtr<engine::ControlButton>>;

// Switches off every layout button of the dictionary (a button carrying a
// focus record) that is visible and enabled, cancelling a press in progress,
// and appends it to `switchedOff`. Buttons that were off already are left
// out, so switching the list on again never wakes them.
void SwitchOffLayoutButtons(const NodeDictionary* buttons, ButtonList& switchedOff);

// Enables the buttons in order and empties the list.
void SwitchOnButtons(ButtonList& switchedOff);
