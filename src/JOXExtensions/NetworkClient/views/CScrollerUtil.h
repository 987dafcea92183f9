#pragma once

namespace engine {
class ControlButton;
}

// The two scroll buttons of a list view: the one that reveals the items
// after the last slot, and the one that goes back to the first.
struct CScrollerUtil {
    engine::ControlButton* mNextButton = nullptr;
    engine::ControlButton* mPreviousButton = nullptr;
};
