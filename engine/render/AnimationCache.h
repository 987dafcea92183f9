#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Animation.h"

namespace engine {

// Animations by name, kept (retained) until removed.
class AnimationCache {
public:
    static AnimationCache& shared();

    // Replaces an animation already under that name; null is ignored.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is none.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();
    size_t getAnimationCount() const { return mAnimations.size(); }

private:
    AnimationCache() = default;

    std::map<std::string, RefPtr<Animation>> mAnimations;
};

}  // namespace engine
