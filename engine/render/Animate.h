#pragma once

#include "engine/core/Action.h"
#include "engine/render/Animation.h"

namespace engine {

class Sprite;

// Plays an animation on a sprite: each frame from the moment its delay
// units before it have passed, for every loop. It lasts total delay units x
// delay per unit x loops. When the animation asks for it, the sprite gets
// back the frame it showed at the start once the action stops, at its end
// or before. On anything but a sprite it only takes its time.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return mAnimation.get(); }
    // The frame last shown by this run, -1 before the first.
    int getCurrentFrameIndex() const { return mCurrentFrame; }

private:
    // In this order the action packs into 80 bytes; a board runs one per cell.
    RefPtr<Animation> mAnimation;
    // The animation's timing when this action was initialised.
    RefPtr<AnimationTiming> mTiming;
    Sprite* mSprite = nullptr;
    RefPtr<SpriteFrame> mOriginalFrame;
    unsigned mLoops = 1;
    int mCurrentFrame = -1;
};

}  // namespace engine
