#pragma once

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "net/transport/CContainerData.h"

// An ordered list of elements with a parallel list of their keys, over a pool
// of elements that are handed out, filled, listed and returned instead of
// being allocated per message. Keys are compared with Key's ==; elements
// without a key are never found by one. No lock: owners that share a
// container lock around every call, whole iterations included.
template <typename T, typename Key>
class CContainer {
    static_assert(std::is_base_of<CContainerData, T>::value, "elements derive from CContainerData");

public:
    // The free-element scan is 16 bits wide.
    static constexpr int kMaxPoolSize = 65535;

    CContainer() = default;
    ~CContainer();

    CContainer(const CContainer&) = delete;
    CContainer& operator=(const CContainer&) = delete;

    // Pool. The index arrays grow to n entries; ReserveData also fills the
    // pool up to n elements. Neither ever shrinks.
    bool ReserveIndex(int n);
    bool ReserveData(int n);
    // The next free pool element, loaded for reuse, or null.
    T* GetNextEmptyData();
    // A free element to fill and push, growing the pool by one when none is
    // free; asked twice without a push, the same element. Null only when
    // memory runs out or the pool is at its limit.
    T* GetEmptyData();

    // List. An insert takes a reference, a removal drops it; Remove also
    // blanks the element (Free) once no list holds it any more.
    Key* InsertAt(int index, T* element);
    Key* PushBack(T* element) { return InsertAt(mCount, element); }
    Key* PushFront(T* element) { return InsertAt(0, element); }
    T* RemovetAt(int index);
    T* PopFront() { return RemovetAt(0); }
    bool Remove(T* element);
    bool Remove(const Key* key);
    // Remove for the element an iteration is on: the next Next() returns the
    // element that moved into its place.
    bool RemoveInIteration(T* element);
    void RemoveAll();

    int Find(const Key* key) const;
    int Find(const T* element) const { return GetIndexOf(element); }
    int GetIndexOf(const T* element) const;
    T* Search(const Key* key) const { return GetDataAt(Find(key)); }
    T* GetDataAt(int index) const { return index >= 0 && index < mCount ? mElements[index] : nullptr; }
    int GetSize() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    int GetPoolSize() const { return mPoolSize; }
    int GetIndexCapacity() const { return mIndexCapacity; }

    // One cursor per container: iterations of one container do not nest.
    T* Begin() {
        mIterationIndex = 0;
        return GetDataAt(0);
    }
    T* Next() { return GetDataAt(++mIterationIndex); }
    bool IsEnd() const { return mIterationIndex >= mCount; }

private:
    // Grows a C-heap array to n entries; the old one stays on failure.
    template <typename P>
    static bool Grow(P*& array, int n) {
        P* grown = static_cast<P*>(std::realloc(array, static_cast<size_t>(n) * sizeof(P)));
        if (!grown) return false;
        array = grown;
        return true;
    }

    // Blanks the element once no list holds it any more.
    bool RemoveListed(int index) {
        T* element = RemovetAt(index);
        if (!element) return false;
        if (element->GetRefCount() == 1) element->Free();
        return true;
    }

    T** mPool = nullptr;
    T** mElements = nullptr;
    Key** mKeys = nullptr;
    int mCount = 0;
    int mIndexCapacity = 0;
    int mPoolSize = 0;
    int mNextFreeScan = 0;
    int mIterationIndex = 0;
    void** mScratch = nullptr;
    T* mCachedEmpty = nullptr;
};

template <typename T, typename Key>
CContainer<T, Key>::~CContainer() {
    // Listed elements first: a pool element then drops to 0 with the pool's
    // own reference, while one another container still lists survives.
    for (int i = 0; i < mCount; ++i)
        if (mElements[i]->ReleaseRef() == 0) delete mElements[i];
    std::free(mElements);
    std::free(mKeys);
    std::free(mScratch);
    for (int i = 0; i < mPoolSize; ++i)
        if (mPool[i]->ReleaseRef() == 0) delete mPool[i];
    std::free(mPool);
}

template <typename T, typename Key>
bool CContainer<T, Key>::ReserveIndex(int n) {
    if (n <= mIndexCapacity) return true;
    if (!Grow(mElements, n) || !Grow(mKeys, n) || !Grow(mScratch, n)) return false;
    mIndexCapacity = n;
    return true;
}

template <typename T, typename Key>
bool CContainer<T, Key>::ReserveData(int n) {
    if (n > kMaxPoolSize || !ReserveIndex(n)) return false;
    if (n <= mPoolSize) return true;
    if (!Grow(mPool, n)) return false;
    while (mPoolSize < n) {
        T* element = new (std::nothrow) T();
        if (!element) return false;
        mPool[mPoolSize++] = element;
    }
    return true;
}

template <typename T, typename Key>
T* CContainer<T, Key>::GetNextEmptyData() {
    const int start = mNextFreeScan;
    for (int i = start; i < mPoolSize; ++i) {
        if (mPool[i]->GetRefCount() != 1) continue;
        mNextFreeScan = i + 1;
        mPool[i]->Load();
        return mPool[i];
    }
    if (start == 0) return nullptr;
    mNextFreeScan = 0;
    return GetNextEmptyData();
}

template <typename T, typename Key>
T* CContainer<T, Key>::GetEmptyData() {
    if (mCachedEmpty && mCachedEmpty->GetRefCount() != 1) mCachedEmpty = GetNextEmptyData();
    if (mCachedEmpty) return mCachedEmpty;
    mCachedEmpty = GetNextEmptyData();
    if (!mCachedEmpty && ReserveData(mPoolSize + 1)) mCachedEmpty = GetNextEmptyData();
    return mCachedEmpty;
}

template <typename T, typename Key>
Key* CContainer<T, Key>::InsertAt(int index, T* element) {
    if (!element || index < 0 || index > mCount) return nullptr;
    if (mCount == mIndexCapacity && (mIndexCapacity == INT_MAX || !ReserveIndex(mCount + 1))) return nullptr;
    const int tail = mCount - index;
    for (int i = 0; i < tail; ++i) mScratch[i] = mElements[index + i];
    for (int i = 0; i < tail; ++i) mElements[index + 1 + i] = static_cast<T*>(mScratch[i]);
    for (int i = 0; i < tail; ++i) mScratch[i] = mKeys[index + i];
    for (int i = 0; i < tail; ++i) mKeys[index + 1 + i] = static_cast<Key*>(mScratch[i]);
    Key* key = static_cast<Key*>(element->GetKey());
    mElements[index] = element;
    mKeys[index] = key;
    element->AddRef();
    ++mCount;
    return key;
}

template <typename T, typename Key>
T* CContainer<T, Key>::RemovetAt(int index) {
    if (index < 0 || index >= mCount) return nullptr;
    T* element = mElements[index];
    --mCount;
    element->ReleaseRef();
    const size_t tail = static_cast<size_t>(mCount - index);
    std::memmove(mElements + index, mElements + index + 1, tail * sizeof(T*));
    std::memmove(mKeys + index, mKeys + index + 1, tail * sizeof(Key*));
    mCachedEmpty = nullptr;
    return element;
}

template <typename T, typename Key>
bool CContainer<T, Key>::Remove(T* element) {
    return RemoveListed(GetIndexOf(element));
}

template <typename T, typename Key>
bool CContainer<T, Key>::Remove(const Key* key) {
    return RemoveListed(Find(key));
}

template <typename T, typename Key>
bool CContainer<T, Key>::RemoveInIteration(T* element) {
    const int index = GetIndexOf(element);
    if (!RemoveListed(index)) return false;
    // Only a removal at or before the cursor moves the unvisited rest.
    if (index <= mIterationIndex) --mIterationIndex;
    return true;
}

template <typename T, typename Key>
void CContainer<T, Key>::RemoveAll() {
    for (int i = 0; i < mCount; ++i)
        if (mElements[i]->ReleaseRef() == 1) mElements[i]->Free();
    mCount = 0;
}

template <typename T, typename Key>
int CContainer<T, Key>::Find(const Key* key) const {
    if (!key) return -1;
    for (int i = 0; i < mCount; ++i)
        if (mKeys[i] && *mKeys[i] == *key) return i;
    return -1;
}

template <typename T, typename Key>
int CContainer<T, Key>::GetIndexOf(const T* element) const {
    for (int i = 0; i < mCount; ++i)
        if (mElements[i] == element) return i;
    return -1;
}
