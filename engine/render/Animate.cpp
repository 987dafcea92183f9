#include "engine/render/Animate.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
// Matches the action timing's tolerance, so a frame due at a frame
// boundary shows on that frame and not the next.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

Animate::~Animate() = default;

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    mAnimation = animation;
    mTiming = animation->getTiming();
    mLoops = animation->getLoops();
    // In double, then once to float, so that e.g. 4 units x 0.1 s x 2 loops
    // is the float nearest 0.8 and ends on the 48th frame at 60 per second.
    return initWithDuration(static_cast<float>(mTiming->getPassDuration() * mLoops));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mSprite = dynamic_cast<Sprite*>(target);
    if (target && !mSprite) logPrint(LogPriority::Warn, "Animate", "frame animation on a node that is not a sprite");
    mOriginalFrame = mSprite ? mSprite->getSpriteFrame() : nullptr;
    mCurrentFrame = -1;
}

void Animate::stop() {
    if (mSprite && mAnimation->getRestoreOriginalFrame() && mOriginalFrame)
        mSprite->setSpriteFrame(mOriginalFrame.get());
    mSprite = nullptr;
    mOriginalFrame.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!mSprite || !mTiming || mLoops == 0) return;
    const std::vector<double>& starts = mTiming->getFrameStarts();
    if (starts.empty()) return;
    // Which pass, then how far into it.
    double passes = static_cast<double>(t) * mLoops;
    double pass = std::floor(passes + kTimeEpsilon);
    if (pass > mLoops - 1) pass = mLoops - 1;
    double time = (passes - pass) * mTiming->getPassDuration();
    int index = 0;
    for (size_t i = 1; i < starts.size(); ++i)
        if (starts[i] <= time + kTimeEpsilon) index = static_cast<int>(i);
    if (index == mCurrentFrame) return;
    mCurrentFrame = index;
    mSprite->setSpriteFrame(mAnimation->getFrames()[index].spriteFrame.get());
}

}  // namespace engine
