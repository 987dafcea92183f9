#pragma once

#include <vector>

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "engine/core/Types.h"
#include "game/CTintpool.h"

namespace engine {
class Sprite;
struct Touch;
}  // namespace engine
namespace jox {
class IGameWorldSettings;
class ScreenRegistry;
}  // namespace jox

// The screen on which the puzzle is played. It carries the one game layer,
// feeds it a step per frame and its touches, binds the layout's colour and
// pause buttons to it, hands it the layout's placeholder positions, opens
// the pause pop-up on the back key and the level-complete or game-over
// pop-up when the layer reports a level's end.
class GameWorldScene : public BaseScene {
public:
    static constexpr const char* kLayoutFile = "Layouts/gameworld.xml";
    static constexpr const char* kTabFile = "Layouts/gameworld.tab";
    static constexpr const char* kBackgroundPicture = "Background/99qgwbg03.png";
    // Drawing order within the screen.
    static constexpr int kBackgroundDepth = 0;
    static constexpr int kGameLayerDepth = 6;
    static constexpr int kAboveGameDepth = 12;

    ~GameWorldScene() override;

    // Runs the game layer's frame instead of the base tick.
    void update(float dt) override;
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;
    void SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) override;
    void GetUIReference(engine::Node* node, const char* name) override;
    void GetUIReference(const char* name, float x, float y, float width, float height) override;
    void keyClicked(int key, int pressed) override;
    void OnOrientationChanged() override;

    // Colour button actions.
    void TintpoolButtonClickedOrange(engine::Ref* sender, engine::ControlEvent event);
    void TintpoolButtonClickedPink(engine::Ref* sender, engine::ControlEvent event);
    void TintpoolButtonClickedBlue(engine::Ref* sender, engine::ControlEvent event);
    void TintpoolButtonClickedGreen(engine::Ref* sender, engine::ControlEvent event);
    void TintpoolButtonClickedViolet(engine::Ref* sender, engine::ControlEvent event);
    void TintpoolButtonClickedYellow(engine::Ref* sender, engine::ControlEvent event);

    // Makes the navigator build this screen for SetGameWorldScreen.
    static void Register(jox::ScreenRegistry& registry);
    // The configuration's values; null gives a scale of 1.
    static void SetSettings(const jox::IGameWorldSettings* settings);

    // Scale and position of the game layer.
    static float mGameScaleFactor;
    static engine::Point mGamePosition;

    engine::Sprite* GetBackground() const { return mBackground; }

private:
    bool AttachGameLayer();
    static void OpenLevelEndPopUp(CTintpool::LevelEnd end);
    void AttachBackground();
    void HideColourButtons();
    // Hover onto the pressed button, then the layer's handler.
    void OnColourButton(engine::Ref* sender, void (CTintpool::*handler)());

    engine::Sprite* mBackground = nullptr;

    static const jox::IGameWorldSettings* sSettings;
};
