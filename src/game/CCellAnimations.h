#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"

namespace engine {
class Node;
}

// The frame animations of the board's cells (board shake, colour shake,
// region effect), run from one pool of actions that every cell shares. A
// cell keeps only the action each of its two sprites runs; an action that
// has ended or been stopped serves the next cell, so the pool holds as many
// actions as ever ran at once, not one per cell and animation. Replaying
// levels makes no new actions once the pool has grown.
class CCellAnimations {
public:
    enum CellSprite { kCellSprite = 0, kEffectSprite = 1 };

    CCellAnimations() = default;
    CCellAnimations(const CCellAnimations&) = delete;
    CCellAnimations& operator=(const CCellAnimations&) = delete;
    virtual ~CCellAnimations() = default;

    void Resize(int32_t cells);

    // Runs `animation` on `node`, the cell's sprite `which`, under `tag`,
    // from its start: in place when the sprite runs that animation already,
    // else in place of what the sprite ran. Null logs `name` as missing and
    // changes nothing.
    bool Run(int32_t cell, CellSprite which, engine::Node* node, engine::Animation* animation, const char* name,
             int tag = -1);
    // Stops what the sprite runs, if it still runs it: anything, or only an
    // action under `tag`, or anything but `keep`.
    void Stop(int32_t cell, CellSprite which, engine::Node* node);
    void StopTagged(int32_t cell, CellSprite which, engine::Node* node, int tag);
    void StopAllBut(int32_t cell, CellSprite which, engine::Node* node, const engine::Animation* keep);

    size_t ActionsMade() const { return mActions.size(); }

private:
    engine::Animate*& RunningSlot(int32_t cell, CellSprite which) { return mRunning[cell * 2 + which]; }
    // The action on `node` in that slot, or null when it runs elsewhere or not at all.
    engine::Animate* RunningOn(int32_t cell, CellSprite which, const engine::Node* node);
    void StopAction(engine::Animate* action, engine::Node* node);
    engine::Animate* Take(engine::Animation* animation);

    std::vector<engine::RefPtr<engine::Animate>> mActions;  // every action made
    std::vector<engine::Animate*> mIdle;                    // stopped here, free to take
    std::vector<engine::Animate*> mRunning;                 // two per cell; may have ended
    // A search of the whole pool finds nothing new until actions step
    // again, so it is made at most once a frame.
    unsigned mSearchedFrame = 0;
    bool mSearched = false;
};
