#pragma once

#include <functional>

#include "JOXExtensions/JOXCommon/ButtonSwitch.h"
#include "engine/core/Types.h"

class BaseScene;
namespace engine {
class Ref;
}

// What the main menu and the pop-ups share: their button bindings, the
// sound toggle, the buttons' slide-in, the level restart and the way back
// to the main menu, and the placeholder rectangles in the host's pixels.
namespace menukit {

// Touch-up-inside runs the action with the pressed button; touch-down
// moves the handset hover onto the button.
void Bind(BaseScene* screen, engine::ControlButton* button, std::function<void(engine::Ref* sender)> action);

// The sound button's icon (its tag-2 child) shows the mute state; a missing
// frame leaves the icon as it was.
void ShowSoundState(engine::ControlButton* button);
// Flips BaseScene::m_mute and both volumes with it, and shows the new state.
void ToggleSound(engine::ControlButton* button);

enum class SlideFrom { Left, Right };
// Each button flies in to its layout position from just outside the window
// at its own height, overshooting slightly, then rests 0.1 s.
void SlideIn(const ButtonList& buttons, SlideFrom from, float duration, bool makeVisible);

// Pop-up buttons. Each disables the pressed button first, so a second press
// during the change does nothing, and stops the sound effects.
// The same puzzle again, under the popped pop-up.
void RestartLevel(engine::Ref* sender);
void BackToMainMenu(engine::Ref* sender);

// The button's position in the layout (its focus record's), or its current
// one when it has no record.
engine::Point HomePosition(const engine::Node* button);

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
// A placeholder centred on (x, y) in design points, as device pixels from
// the top-left of the view. The banner's height is scaled horizontally, as
// the advertising SDKs size banners by the screen's width.
enum class HeightScale { Vertical, Horizontal };
PixelRect ToViewPixels(float x, float y, float width, float height, HeightScale heightScale);

}  // namespace menukit
