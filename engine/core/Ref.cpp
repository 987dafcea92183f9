#include "engine/core/Ref.h"

#include <atomic>
#include <cassert>

#include "engine/core/AutoreleasePool.h"

namespace engine {

namespace {
std::atomic<long> gLiveObjects{0};
}  // namespace

Ref::Ref() { ++gLiveObjects; }

Ref::~Ref() { --gLiveObjects; }

long Ref::liveObjectCount() { return gLiveObjects.load(); }

void Ref::retain() {
    assert(mReferenceCount > 0);
    ++mReferenceCount;
}

void Ref::release() {
    assert(mReferenceCount > 0);
    if (--mReferenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

}  // namespace engine
