#include "engine/render/AnimationCache.h"

namespace engine {

AnimationCache& AnimationCache::shared() {
    static AnimationCache* instance = new AnimationCache();
    return *instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) mAnimations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = mAnimations.find(name);
    return found == mAnimations.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { mAnimations.erase(name); }

void AnimationCache::removeAllAnimations() { mAnimations.clear(); }

}  // namespace engine
