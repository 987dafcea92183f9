#include "engine/render/Animation.h"

namespace engine {

AnimationTiming::AnimationTiming(const std::vector<AnimationFrame>& frames, float delayPerUnit) {
    const double delay = delayPerUnit;
    double start = 0;
    mFrameStarts.reserve(frames.size());
    for (const AnimationFrame& frame : frames) {
        mFrameStarts.push_back(start);
        start += frame.delayUnits * delay;
    }
    mPassDuration = start;
}

Animation* Animation::create() { return createAutoreleased<Animation>(std::vector<AnimationFrame>(), 0.0f, 1u); }

Animation* Animation::create(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned loops) {
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops) {
    Animation* animation = create(std::vector<AnimationFrame>(), delay, loops);
    for (SpriteFrame* frame : frames) animation->addFrame(frame, 1);
    return animation;
}

bool Animation::init(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned loops) {
    setDelayPerUnit(delayPerUnit);
    mLoops = loops;
    for (const AnimationFrame& frame : frames) addFrame(frame.spriteFrame.get(), frame.delayUnits);
    return true;
}

Animation* Animation::clone() const {
    Animation* copy = create(mFrames, mDelayPerUnit, mLoops);
    copy->setRestoreOriginalFrame(mRestoreOriginalFrame);
    return copy;
}

void Animation::addFrame(SpriteFrame* frame, float delayUnits) {
    if (!frame) return;
    AnimationFrame entry;
    entry.spriteFrame = frame;
    entry.delayUnits = delayUnits > 0 ? delayUnits : 0;
    mFrames.push_back(entry);
    mTotalDelayUnits += entry.delayUnits;
    mTiming.reset();
}

void Animation::setDelayPerUnit(float seconds) {
    mDelayPerUnit = seconds;
    mTiming.reset();
}

AnimationTiming* Animation::getTiming() {
    if (!mTiming) mTiming = RefPtr<AnimationTiming>::adopt(new AnimationTiming(mFrames, mDelayPerUnit));
    return mTiming.get();
}

float Animation::getDuration() const {
    return static_cast<float>(static_cast<double>(mTotalDelayUnits) * mDelayPerUnit);
}

}  // namespace engine
