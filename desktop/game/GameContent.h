#pragma once

#include <string>

namespace desktop {

// The folder of the 1280 x 720 layouts under the asset root.
constexpr const char* kResolutionFolder = "Resource1280x720";

// Puts the game's sprite sheets and animations into the engine's caches, in
// the loading screen's order, for as long as that screen is not there to do
// it. Missing files are logged by the caches and skipped.
void PreloadGameContent();

}  // namespace desktop
