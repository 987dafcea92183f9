#include "game/CAnimationSlot.h"

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"

namespace {
constexpr const char* kTag = "CTintpool";
}

void CAnimationSlot::SetOnEnd(std::function<void()> onEnd) {
    mOnEnd = std::move(onEnd);
    mMade = false;
    mAction.reset();
}

engine::Action* CAnimationSlot::ActionFor(engine::Animation* animation) {
    // A frame animation reads the loop count when it is made.
    if (mMade && mAnimation.get() == animation && (!animation || animation->getLoops() == mLoops)) return mAction.get();
    mMade = true;
    mAnimation = animation;
    mLoops = animation ? animation->getLoops() : 0;
    mAction.reset();
    engine::FiniteTimeAction* play = animation ? engine::Animate::create(animation) : nullptr;
    if (mOnEnd) {
        engine::FiniteTimeAction* end = engine::CallFunc::create(mOnEnd);
        mAction = play ? static_cast<engine::Action*>(engine::Sequence::create(play, end)) : end;
    } else {
        mAction = play;
    }
    return mAction.get();
}

void CAnimationSlot::Prepare(engine::Animation* animation) {
    if (animation) ActionFor(animation);
}

bool CAnimationSlot::Run(engine::Node* node, const char* name, int tag) {
    return Run(node, engine::AnimationCache::shared().getAnimation(name), name, tag);
}

bool CAnimationSlot::Run(engine::Node* node, engine::Animation* animation, const char* name, int tag) {
    if (!animation) engine::logPrint(engine::LogPriority::Warn, kTag, "Animation Not Found - %s", name ? name : "");
    if (!node) return false;
    engine::Action* running = IsRunningOn(node) ? mAction.get() : nullptr;
    engine::Action* action = ActionFor(animation);
    if (action && action == running) {
        // Stopped and started in place: the same as running it anew, without
        // taking it out of the action manager and putting it back.
        action->stop();
        action->setTag(tag);
        action->startWithTarget(node);
        return animation != nullptr;
    }
    if (running) node->stopAction(running);
    if (action) {
        action->setTag(tag);
        node->runAction(action);
    }
    return animation != nullptr;
}

void CAnimationSlot::Stop(engine::Node* node) {
    if (node && IsRunningOn(node)) node->stopAction(mAction.get());
}
