#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects whose creation reference is released at the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    // Releases every object added so far; objects added while draining wait
    // for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return mObjects.size(); }

private:
    std::vector<Ref*> mObjects;
};

}  // namespace engine
