#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) { mObjects.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    draining.swap(mObjects);
    for (Ref* object : draining) object->release();
    // Keep the capacity so steady frames do not allocate.
    draining.clear();
    if (mObjects.empty()) mObjects.swap(draining);
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

}  // namespace engine
