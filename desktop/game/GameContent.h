#pragma once

#include <string>

namespace desktop {

// What the desktop host tells the library about itself.
constexpr const char* kVersionNumber = "1.0 desktop";
constexpr const char* kApplicationName = "Tintpool";
// Under the asset root: the configuration file of an installation with the
// seat's handset.
constexpr const char* kHandsetConfigFolder = "Installations/Handset";

// Puts the game's sprite sheets and animations into the engine's caches, in
// the loading screen's order, for as long as that screen is not there to do
// it. Missing files are logged by the caches and skipped.
void PreloadGameContent();

}  // namespace desktop
