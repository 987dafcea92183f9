#include "game/CCellAnimations.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Animate.h"

namespace {
constexpr const char* kTag = "CTintpool";
}

class CCellAnimations::PooledAnimate : public engine::Animate {
public:
    PooledAnimate* mNext = nullptr;
};

CCellAnimations::~CCellAnimations() {
    for (PooledAnimate*& head : mRunning)
        while (PooledAnimate* action = head) {
            head = action->mNext;
            action->release();
        }
    while (PooledAnimate* action = mIdle) {
        mIdle = action->mNext;
        action->release();
    }
}

void CCellAnimations::Forget(PooledAnimate* action) {
    if (action->getTarget()) {
        action->release();
        return;
    }
    action->mNext = mIdle;
    mIdle = action;
}

template <typename Keep>
void CCellAnimations::Sift(PooledAnimate*& head, Keep keep) {
    for (PooledAnimate** link = &head; *link;) {
        PooledAnimate* action = *link;
        if (keep(action)) {
            link = &action->mNext;
            continue;
        }
        *link = action->mNext;
        Forget(action);
    }
}

void CCellAnimations::SiftEnded(PooledAnimate*& head) {
    Sift(head, [](const PooledAnimate* action) { return action->getTarget() != nullptr; });
}

void CCellAnimations::Resize(int32_t cells) {
    for (PooledAnimate*& head : mRunning) Sift(head, [](const PooledAnimate*) { return false; });
    mRunning.assign(static_cast<size_t>(cells > 0 ? cells : 0), nullptr);
}

bool CCellAnimations::Holds(int32_t cell, const engine::Node* node) const {
    return node && cell >= 0 && static_cast<size_t>(cell) < mRunning.size();
}

CCellAnimations::PooledAnimate* CCellAnimations::Take(engine::Animation* animation) {
    const unsigned frame = engine::Director::getInstance()->getTotalFrames();
    if (!mIdle && (!mSearched || frame != mSearchedFrame)) {
        mSearched = true;
        mSearchedFrame = frame;
        for (PooledAnimate*& head : mRunning) SiftEnded(head);
    }
    while (PooledAnimate* action = mIdle) {
        mIdle = action->mNext;
        action->mNext = nullptr;
        // Idle actions run nowhere, unless someone else started one.
        if (action->getTarget()) {
            action->release();
            continue;
        }
        action->init(animation);
        return action;
    }
    // Made outside the autorelease pool: a board makes tens of thousands at
    // once, and the autorelease pool would keep room for all of them for
    // good. This pool holds the reference each is made with.
    PooledAnimate* action = new PooledAnimate();
    action->init(animation);
    ++mMade;
    return action;
}

bool CCellAnimations::Run(int32_t cell, engine::Node* node, engine::Animation* animation, const char* name, int tag) {
    if (!animation) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "Animation Not Found - %s", name ? name : "");
        return false;
    }
    if (!Holds(cell, node)) return false;
    PooledAnimate*& head = mRunning[cell];
    SiftEnded(head);
    for (PooledAnimate* running = head; running; running = running->mNext) {
        if (running->getTarget() != node || running->getAnimation() != animation) continue;
        // Stopped and started in place: the same as running it anew, without
        // taking it out of the action manager and putting it back.
        running->stop();
        running->init(animation);
        running->setTag(tag);
        running->startWithTarget(node);
        return true;
    }
    PooledAnimate* action = Take(animation);
    action->setTag(tag);
    node->runAction(action);
    // Last in the list, as in the action manager's: stopped in the order
    // they started, a sprite ends on the frame plain actions would leave.
    PooledAnimate** tail = &head;
    while (*tail) tail = &(*tail)->mNext;
    *tail = action;
    return true;
}

template <typename Pick>
void CCellAnimations::StopPicked(int32_t cell, engine::Node* node, Pick pick) {
    if (!Holds(cell, node)) return;
    Sift(mRunning[cell], [node, &pick](PooledAnimate* action) {
        if (!action->getTarget()) return false;
        if (action->getTarget() != node || !pick(action)) return true;
        node->stopAction(action);
        return false;
    });
}

void CCellAnimations::Stop(int32_t cell, engine::Node* node) {
    StopPicked(cell, node, [](const PooledAnimate*) { return true; });
}

void CCellAnimations::StopTagged(int32_t cell, engine::Node* node, int tag) {
    StopPicked(cell, node, [tag](const PooledAnimate* action) { return action->getTag() == tag; });
}

void CCellAnimations::StopAllBut(int32_t cell, engine::Node* node, const engine::Animation* keep) {
    StopPicked(cell, node, [keep](const PooledAnimate* action) { return !keep || action->getAnimation() != keep; });
}
