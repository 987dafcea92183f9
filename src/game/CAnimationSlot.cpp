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
    if (mMade && mAnimation.get() == animation) return mAction.get();
    mMade = true;
    mAnimation = animation;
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
    if (!animation)
        engine::logPrint(engine::LogPriority::Warn, kTag, "Animation Not Found - %s", name ? name : "");
    if (!node) return false;
    Stop(node);
    if (engine::Action* action = ActionFor(animation)) {
        action->setTag(tag);
        node->runAction(action);
    }
    return animation != nullptr;
}

void CAnimationSlot::Stop(engine::Node* node) {
    if (IsRunning() && node) node->stopAction(mAction.get());
}
