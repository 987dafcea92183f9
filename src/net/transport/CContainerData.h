#pragma once

// Base of every element a CContainer pools and lists. The reference count
// says who holds the element: the pool holds one reference and every list
// that contains it one more, so a count of 1 means free to hand out again.
class CContainerData {
public:
    CContainerData() : mRefCount(1) {}

    CContainerData(const CContainerData&) = delete;
    CContainerData& operator=(const CContainerData&) = delete;

    // Back to a blank state; the element keeps its storage for reuse.
    virtual void Free() {}
    // Ready for reuse, when handed out again.
    virtual void Load() { Free(); }
    // The element's key, or null for elements that are never looked up.
    virtual void* GetKey() { return nullptr; }
    virtual ~CContainerData() = default;

    unsigned GetRefCount() const { return mRefCount; }
    unsigned AddRef() { return ++mRefCount; }
    unsigned ReleaseRef() { return mRefCount > 0 ? --mRefCount : 0; }

private:
    unsigned mRefCount;
};
