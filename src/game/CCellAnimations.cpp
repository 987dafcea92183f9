#include "game/CCellAnimations.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {
constexpr const char* kTag = "CTintpool";
}

void CCellAnimations::Resize(int32_t cells) { mRunning.assign(static_cast<size_t>(cells) * 2, nullptr); }

engine::Animate* CCellAnimations::RunningOn(int32_t cell, CellSprite which, const engine::Node* node) {
    engine::Animate* action = RunningSlot(cell, which);
    return action && node && action->getTarget() == node ? action : nullptr;
}

void CCellAnimations::StopAction(engine::Animate* action, engine::Node* node) {
    node->stopAction(action);
    mIdle.push_back(action);
}

engine::Animate* CCellAnimations::Take(engine::Animation* animation) {
    while (!mIdle.empty()) {
        engine::Animate* action = mIdle.back();
        mIdle.pop_back();
        // Taken again since it was stopped, by another cell.
        if (action->getTarget()) continue;
        action->init(animation);
        return action;
    }
    const unsigned frame = engine::Director::getInstance()->getTotalFrames();
    if (!mSearched || frame != mSearchedFrame) {
        mSearched = true;
        mSearchedFrame = frame;
        for (const auto& action : mActions)
            if (!action->getTarget()) mIdle.push_back(action.get());
        if (!mIdle.empty()) return Take(animation);
    }
    mActions.push_back(engine::RefPtr<engine::Animate>(engine::Animate::create(animation)));
    return mActions.back().get();
}

bool CCellAnimations::Run(int32_t cell, CellSprite which, engine::Node* node, engine::Animation* animation,
                          const char* name, int tag) {
    if (!animation) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "Animation Not Found - %s", name ? name : "");
        return false;
    }
    if (!node || cell < 0 || static_cast<size_t>(cell) * 2 >= mRunning.size()) return false;
    engine::Animate* running = RunningOn(cell, which, node);
    if (running && running->getAnimation() == animation) {
        // Stopped and started in place: the same as running it anew, without
        // taking it out of the action manager and putting it back.
        running->stop();
        running->init(animation);
        running->setTag(tag);
        running->startWithTarget(node);
        return true;
    }
    if (running) StopAction(running, node);
    engine::Animate* action = Take(animation);
    action->setTag(tag);
    node->runAction(action);
    RunningSlot(cell, which) = action;
    return true;
}

void CCellAnimations::Stop(int32_t cell, CellSprite which, engine::Node* node) {
    if (engine::Animate* running = RunningOn(cell, which, node)) StopAction(running, node);
}

void CCellAnimations::StopTagged(int32_t cell, CellSprite which, engine::Node* node, int tag) {
    engine::Animate* running = RunningOn(cell, which, node);
    if (running && running->getTag() == tag) StopAction(running, node);
}

void CCellAnimations::StopAllBut(int32_t cell, CellSprite which, engine::Node* node, const engine::Animation* keep) {
    engine::Animate* running = RunningOn(cell, which, node);
    if (running && (!keep || running->getAnimation() != keep)) StopAction(running, node);
}
