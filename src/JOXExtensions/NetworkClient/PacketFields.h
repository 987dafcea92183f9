#pragma once

#include <new>

#include "net/transport/CBitStream.h"

// What the packet classes share: owned C-heap texts, counts from the wire
// checked before anything is allocated for them, and owned entry arrays.

// Ends the process after "Memory Full <field>": a message cannot be built
// without its fields.
[[noreturn]] void PacketMemoryFull(const char* field);

// A C-heap copy of `text` (null stays null).
char* CopyPacketString(const char* text, const char* field);
void FreePacketString(char** text);
// Replaces `*target` with a copy of `text`.
void SetPacketString(char** target, const char* text, const char* field);

// Frees `*target`, then reads a text into it: null for a length of 0 or a
// failed read, else an owned copy.
bool ReadPacketString(CBitStream* stream, char** target, const char* field);

// "" for null, for printing.
inline const char* Printable(const char* text) { return text ? text : ""; }

// A count from the wire is taken only when it is not negative and what is
// left of the payload could hold that many entries of at least `entryBits`
// bits; otherwise the stream's error flag is set.
bool AcceptCount(CBitStream* stream, long long count, unsigned entryBits);

// The owned entry array of a list packet.
template <typename T>
class CPacketList {
public:
    CPacketList() = default;
    ~CPacketList() { Free(); }
    CPacketList(const CPacketList&) = delete;
    CPacketList& operator=(const CPacketList&) = delete;

    void Free() {
        delete[] mEntries;
        mEntries = nullptr;
        mCount = 0;
    }
    // Replaces the entries by `count` blank ones.
    void Allocate(int count, const char* field) {
        Free();
        if (count <= 0) return;
        mEntries = new (std::nothrow) T[count]();
        if (!mEntries) PacketMemoryFull(field);
        mCount = count;
    }
    // Reads `count` entries, each of at least T::kMinBits bits, after
    // checking the count against the payload.
    void Unpack(CBitStream* stream, long long count, const char* field) {
        // So that an accepted count always fits an int.
        static_assert(T::kMinBits >= 8, "entries of at least a byte");
        Free();
        if (!AcceptCount(stream, count, T::kMinBits)) return;
        Allocate(static_cast<int>(count), field);
        for (T& entry : *this) entry.UnpackThis(stream);
    }
    bool Pack(CBitStream* stream) const {
        bool ok = true;
        for (const T& entry : *this) ok = entry.PackThis(stream) && ok;
        return ok;
    }

    int GetCount() const { return mCount; }
    const T* GetEntries() const { return mEntries; }
    T& operator[](int index) { return mEntries[index]; }
    const T& operator[](int index) const { return mEntries[index]; }
    T* begin() { return mEntries; }
    T* end() { return mEntries + mCount; }
    const T* begin() const { return mEntries; }
    const T* end() const { return mEntries + mCount; }

private:
    T* mEntries = nullptr;
    int mCount = 0;
};
