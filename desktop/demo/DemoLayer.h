#pragma once

#include <string>

#include "engine/core/Layer.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class Scene;
}  // namespace engine

namespace desktop {

// A screen that shows every engine feature at once, until the game's own
// screens replace it: sheet sprites, a nine-slice panel, a frame animation,
// move and scale actions, TrueType and bitmap-font labels, a button with a
// sound, a clipped scroll view and the keys as they arrive.
class DemoLayer : public engine::Layer {
public:
    static engine::Scene* scene();
    static DemoLayer* create();
    bool init() override;

    void update(float dt) override;
    void keyClicked(int code, int state) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // The host reports window changes here.
    void showStatus(const std::string& text);
    int pressCount() const { return mPresses; }

private:
    void addTitle();
    void addSpritePanel();
    void addScrollView();
    void addControls();
    void onButtonPressed();

    engine::LabelTTF* mPressLabel = nullptr;
    engine::LabelTTF* mKeyLabel = nullptr;
    engine::LabelTTF* mStatusLabel = nullptr;
    engine::LabelBMFont* mFrameLabel = nullptr;
    int mPresses = 0;
    unsigned mFrames = 0;
};

}  // namespace desktop
