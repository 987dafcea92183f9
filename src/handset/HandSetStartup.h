#pragma once

namespace jox {
class IHandSetSettings;
}

// The start-up step of the handset: the switch comes from the configuration
// (off without one), the key map is read only while it is on, and the
// engine's key path translates raw codes through the key map from now on.
void StartHandSet(const jox::IHandSetSettings* settings);
