#pragma once

#include <new>

#include "net/transport/CBitStream.h"

class CAppPorts;
class CInnerPacket;
class CPacket;
class CVersion;
class FieldVisitor;
class IPAddress;

// What the packet classes share: owned C-heap texts, counts from the wire
// checked before anything is allocated for them, owned entry arrays, and
// the walkers that pack and unpack the fields each class names once.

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

// How a list's count goes on the wire.
enum class ECountWidth { Int32, Int16, UInt16 };

// An entry array seen without its entry type, so that one walker serves
// every list.
class CFieldList {
public:
    virtual int GetCount() const = 0;
    virtual void Free() = 0;
    // Replaces the entries by `count` blank ones.
    virtual void Allocate(int count, const char* field) = 0;
    // The fewest bits one entry takes on the wire.
    virtual unsigned GetEntryMinBits() const = 0;
    virtual void VisitEntry(int index, FieldVisitor& visitor) = 0;

protected:
    ~CFieldList() = default;
};

// Sees a packet's or an entry's fields in wire order, as its VisitFields
// names them; `field` names a member for the "Memory Full" message.
class FieldVisitor {
public:
    virtual void Field(int& value) = 0;
    virtual void Field(unsigned int& value) = 0;
    virtual void Field(unsigned short& value) = 0;
    virtual void Field(unsigned char& value) = 0;
    virtual void Field(bool& value) = 0;
    virtual void Field(IPAddress& address) = 0;
    virtual void Field(CVersion& version) = 0;
    virtual void Field(CAppPorts& ports) = 0;
    virtual void Field(CInnerPacket& inner) = 0;
    virtual void Text(char*& text, const char* field) = 0;
    // The count of a list; its entries follow later with Entries, maybe
    // after other fields.
    virtual void Count(CFieldList& list, ECountWidth width) = 0;
    virtual void Entries(CFieldList& list, const char* field) = 0;

    // A list whose entries follow its count at once.
    void List(CFieldList& list, ECountWidth width, const char* field) {
        Count(list, width);
        Entries(list, field);
    }

protected:
    ~FieldVisitor() = default;
};

// Packs a packet's fields in the order its VisitFields names them; after
// the first failed write nothing more is written.
bool WritePacketFields(CPacket& packet, CBitStream* stream);
// Reads them back into the members. Failed reads leave 0 and null; a list
// releases what it held when its count is read, and takes its entries only
// for a count the rest of the payload can hold.
void ReadPacketFields(CPacket& packet, CBitStream* stream);

// Adds up the fewest bits the fields take: a text counts its length field
// only, a list its count only.
class FieldBitCounter final : public FieldVisitor {
public:
    unsigned GetBits() const { return mBits; }

    void Field(int&) override { mBits += 32; }
    void Field(unsigned int&) override { mBits += 32; }
    void Field(unsigned short&) override { mBits += 16; }
    void Field(unsigned char&) override { mBits += 8; }
    void Field(bool&) override { mBits += 1; }
    void Field(IPAddress&) override { mBits += 48; }
    void Field(CVersion&) override { mBits += 24; }
    void Field(CAppPorts&) override { mBits += 32; }
    void Field(CInnerPacket&) override { mBits += 2 * 32; }
    void Text(char*&, const char*) override { mBits += 32; }
    void Count(CFieldList&, ECountWidth width) override { mBits += width == ECountWidth::Int32 ? 32 : 16; }
    void Entries(CFieldList&, const char*) override {}

private:
    unsigned mBits = 0;
};

// The owned entry array of a list packet; T names its fields with
// VisitFields(FieldVisitor&).
template <typename T>
class CPacketList final : public CFieldList {
public:
    CPacketList() = default;
    ~CPacketList() { Free(); }
    CPacketList(const CPacketList&) = delete;
    CPacketList& operator=(const CPacketList&) = delete;

    void Free() override {
        delete[] mEntries;
        mEntries = nullptr;
        mCount = 0;
    }
    void Allocate(int count, const char* field) override {
        Free();
        if (count <= 0) return;
        mEntries = new (std::nothrow) T[count]();
        if (!mEntries) PacketMemoryFull(field);
        mCount = count;
    }
    unsigned GetEntryMinBits() const override {
        static const unsigned bits = [] {
            T blank;
            FieldBitCounter counter;
            blank.VisitFields(counter);
            return counter.GetBits();
        }();
        return bits;
    }
    void VisitEntry(int index, FieldVisitor& visitor) override { mEntries[index].VisitFields(visitor); }

    int GetCount() const override { return mCount; }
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
