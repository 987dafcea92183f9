#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Intrusive reference count. A new object holds one reference owned by its
// creator; autorelease() hands that reference to the frame's pool.
class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return mReferenceCount; }

    // Live objects of this class tree; tests use it to prove nothing leaks.
    static long liveObjectCount();

private:
    unsigned mReferenceCount = 1;
};

// Owning pointer over a Ref: retains on copy, releases on reset.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : mObject(object) {
        if (mObject) mObject->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.mObject) {}
    RefPtr(RefPtr&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    ~RefPtr() {
        if (mObject) mObject->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(mObject, other.mObject);
        return *this;
    }

    // Takes over a reference the caller already owns (no retain).
    static RefPtr adopt(T* object) {
        RefPtr pointer;
        pointer.mObject = object;
        return pointer;
    }

    void reset() { *this = RefPtr(); }
    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    bool operator==(const T* other) const { return mObject == other; }
    bool operator!=(const T* other) const { return mObject != other; }

private:
    T* mObject = nullptr;
};

// Drops the entries of a map of RefPtr whose object only the map holds.
template <typename Map>
void eraseUnshared(Map& map) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->second->getReferenceCount() == 1)
            it = map.erase(it);
        else
            ++it;
    }
}

// Makes an object, hands its creation reference to the pool and returns it,
// or returns null when initialise(object) fails.
template <typename T, typename Initialise>
T* createAutoreleasedWith(Initialise initialise) {
    T* object = new T();
    if (!initialise(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same for an object initialised by init(args...).
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    return createAutoreleasedWith<T>([&](T* object) { return object->init(std::forward<Args>(args)...); });
}

}  // namespace engine
