#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// One picture of a frame animation, shown for `delayUnits` units of the
// animation's delay per unit.
struct AnimationFrame {
    RefPtr<SpriteFrame> spriteFrame;
    float delayUnits = 1;
};

// When each frame of one pass starts and how long the pass lasts, in
// seconds, as the frames and delay stood when it was made. It never
// changes, so every Animate begun on the same animation shares it.
class AnimationTiming : public Ref {
public:
    AnimationTiming(const std::vector<AnimationFrame>& frames, float delayPerUnit);

    const std::vector<double>& getFrameStarts() const { return mFrameStarts; }
    double getPassDuration() const { return mPassDuration; }

private:
    std::vector<double> mFrameStarts;
    double mPassDuration = 0;
};

// A sequence of sprite frames with their timing, shared by every Animate
// that plays it. Changing it (for instance the loop count) affects every
// later run.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned loops = 1);
    // Each frame one unit long.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops = 1);
    bool init(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned loops);
    Animation* clone() const;

    // Null frames are left out.
    void addFrame(SpriteFrame* frame, float delayUnits = 1);
    void addSpriteFrame(SpriteFrame* frame) { addFrame(frame, 1); }
    const std::vector<AnimationFrame>& getFrames() const { return mFrames; }

    float getDelayPerUnit() const { return mDelayPerUnit; }
    void setDelayPerUnit(float seconds);
    // The timing of the frames and delay as they stand now.
    AnimationTiming* getTiming();
    float getTotalDelayUnits() const { return mTotalDelayUnits; }
    // One pass, in seconds.
    float getDuration() const;
    // Passes played by an Animate; 0 plays nothing.
    unsigned getLoops() const { return mLoops; }
    void setLoops(unsigned loops) { mLoops = loops; }
    // Whether the sprite shows its earlier frame again when the animation
    // stops, at its end or before.
    bool getRestoreOriginalFrame() const { return mRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { mRestoreOriginalFrame = restore; }

private:
    std::vector<AnimationFrame> mFrames;
    // Made on first need; a change to the frames or delay drops it, and
    // the Animates begun before keep the one they hold.
    RefPtr<AnimationTiming> mTiming;
    float mTotalDelayUnits = 0;
    float mDelayPerUnit = 0;
    unsigned mLoops = 1;
    bool mRestoreOriginalFrame = false;
};

}  // namespace engine
