#pragma once

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/render/Animation.h"

namespace engine {
class Node;
}

// One animation that a node runs again and again (a cell's effect, a
// lock's blast). The action is made once and reused for as long as the
// animation cache serves the same animation, so replaying a level makes no
// new actions.
class CAnimationSlot {
public:
    CAnimationSlot() = default;
    CAnimationSlot(const CAnimationSlot&) = delete;
    CAnimationSlot& operator=(const CAnimationSlot&) = delete;
    virtual ~CAnimationSlot() = default;

    // What runs once the animation has played. A slot with an end call is
    // one the game waits for: when its animation is missing, the end call
    // still runs, as the node's next action step, so no sequence stalls.
    void SetOnEnd(std::function<void()> onEnd);

    // Runs the cache's animation of that name on `node` under `tag`,
    // restarting it when it already runs. False (with a log line) when the
    // cache has no such animation.
    bool Run(engine::Node* node, const char* name, int tag = -1);
    // The same for an animation at hand; null counts as missing (`name` is
    // only for the log line). An action already running on the node starts
    // again from its beginning where it stands.
    bool Run(engine::Node* node, engine::Animation* animation, const char* name, int tag = -1);

    // Makes the action ahead of its first run.
    void Prepare(engine::Animation* animation);
    // Stops the slot's action when it runs on `node`.
    void Stop(engine::Node* node);
    bool IsRunning() const { return mAction && mAction->getTarget() != nullptr; }
    bool IsRunningOn(const engine::Node* node) const { return IsRunning() && mAction->getTarget() == node; }

private:
    engine::Action* ActionFor(engine::Animation* animation);

    engine::RefPtr<engine::Animation> mAnimation;
    engine::RefPtr<engine::Action> mAction;
    unsigned mLoops = 0;  // the animation's loop count when the action was made
    bool mMade = false;
    std::function<void()> mOnEnd;
};
