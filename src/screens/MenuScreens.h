#pragma once

namespace jox {

class ScreenRegistry;

// Makes the navigator build the start-up screens (splash, splash ad,
// loading), the main menu and the pause, help, level-complete and game-over
// pop-ups.
void RegisterMenuScreens(ScreenRegistry& registry);

}  // namespace jox
