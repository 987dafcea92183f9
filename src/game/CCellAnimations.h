#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Animation;
class Node;
}  // namespace engine

// The frame animations of the board's cells (board shake, colour shake,
// region effect), run from one pool of actions that every cell shares. Each
// cell keeps a list of the actions its sprites run; an action that has
// ended or been stopped serves the next cell, so the pool holds as many
// actions as ever ran at once, not one per cell and animation. Replaying
// levels makes no new actions once the pool has grown.
class CCellAnimations {
public:
    CCellAnimations() = default;
    CCellAnimations(const CCellAnimations&) = delete;
    CCellAnimations& operator=(const CCellAnimations&) = delete;
    virtual ~CCellAnimations();

    void Resize(int32_t cells);

    // Runs `animation` on `node`, one of the cell's sprites, under `tag`,
    // from its start: in place when the sprite runs that animation already,
    // else beside whatever else the sprite runs. Null logs `name` as
    // missing and changes nothing.
    bool Run(int32_t cell, engine::Node* node, engine::Animation* animation, const char* name, int tag = -1);
    // Stops what the sprite runs of this pool: everything, or only the
    // actions under `tag`, or everything but `keep`.
    void Stop(int32_t cell, engine::Node* node);
    void StopTagged(int32_t cell, engine::Node* node, int tag);
    void StopAllBut(int32_t cell, engine::Node* node, const engine::Animation* keep);

    size_t ActionsMade() const { return mMade; }

private:
    // An Animate that links into one list: a sprite's, or the idle one.
    class PooledAnimate;

    bool Holds(int32_t cell, const engine::Node* node) const;
    // Keeps in the list the actions `keep` chooses and forgets the others.
    template <typename Keep>
    void Sift(PooledAnimate*& head, Keep keep);
    void SiftEnded(PooledAnimate*& head);
    // Stops and drops from the sprite's list the actions `pick` chooses.
    template <typename Pick>
    void StopPicked(int32_t cell, engine::Node* node, Pick pick);
    // An action out of every list: idle again when it runs nowhere, else
    // left to whatever runs it.
    void Forget(PooledAnimate* action);
    PooledAnimate* Take(engine::Animation* animation);

    // The head of each cell's list. The lists keep what ended until it is
    // needed again; the actions' targets tell the sprites apart.
    std::vector<PooledAnimate*> mRunning;
    PooledAnimate* mIdle = nullptr;
    size_t mMade = 0;
    // Ended actions are collected from every list at most once a frame:
    // none end until actions step again.
    unsigned mSearchedFrame = 0;
    bool mSearched = false;
};
