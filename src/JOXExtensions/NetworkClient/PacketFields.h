#pragma once

#include <new>

#include "net/transport/CAppPorts.h"
#include "net/transport/CBitStream.h"
#include "net/transport/CVersion.h"
#include "net/transport/IPAddress.h"

class CInnerPacket;
class FieldWalker;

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
    // Walks every entry's fields, stopping once a pack has failed.
    virtual void VisitEntries(FieldWalker& walker) = 0;

protected:
    ~CFieldList() = default;
};

// Walks the fields a packet or a list entry names in its VisitFields, in
// wire order, doing one thing to each: packing it, unpacking it, or adding
// up the fewest bits it takes (a text its length field, a list its count).
// `field` names a member for the "Memory Full" message.
//
// Packing stops writing after the first failed write. Unpacking leaves 0
// and null where reads fail; a list releases what it held when its count
// is read, and takes its entries only for a count the rest of the payload
// can hold.
class FieldWalker {
public:
    enum class EMode { Pack, Unpack, CountMinBits };

    FieldWalker(EMode mode, CBitStream* stream) : mStep(FirstStep(mode)), mStream(stream) {}

    void Field(int& value) { Plain(value, 32); }
    void Field(unsigned int& value) { Plain(value, 32); }
    void Field(unsigned short& value) { Plain(value, 16); }
    void Field(unsigned char& value) { Plain(value, 8); }
    void Field(bool& value) { Plain(value, 1); }
    void Field(IPAddress& address) { Composite(address, 48); }
    void Field(CVersion& version) { Composite(version, 24); }
    void Field(CAppPorts& ports) { Composite(ports, 32); }
    void Field(CInnerPacket& inner);
    void Text(char*& text, const char* field) {
        if (mStep == EStep::Pack)
            Packed(mStream->WriteString(text));
        else if (mStep == EStep::Unpack)
            ReadPacketString(mStream, &text, field);
        else if (mStep == EStep::CountMinBits)
            mMinBits += 32;
    }
    // The count of a list; its entries follow with Entries, maybe after
    // other fields.
    void Count(CFieldList& list, ECountWidth width);
    void Entries(CFieldList& list, const char* field);
    // A list whose entries follow its count at once.
    void List(CFieldList& list, ECountWidth width, const char* field) {
        Count(list, width);
        Entries(list, field);
    }

    bool IsPackOk() const { return mStep != EStep::PackFailed; }
    unsigned GetMinBits() const { return mMinBits; }

private:
    // What is done to each field; a pack turns to doing nothing at its
    // first failed write. Packing, the hot path, is tested first, so that
    // a field costs it a single test.
    enum class EStep { Pack, Unpack, CountMinBits, PackFailed };

    static EStep FirstStep(EMode mode) {
        switch (mode) {
            case EMode::Pack: return EStep::Pack;
            case EMode::Unpack: return EStep::Unpack;
            case EMode::CountMinBits: return EStep::CountMinBits;
        }
        return EStep::CountMinBits;
    }
    void Packed(bool ok) {
        if (!ok) mStep = EStep::PackFailed;
    }
    template <typename T>
    void Plain(T& value, unsigned bits) {
        if (mStep == EStep::Pack)
            Packed(mStream->Write(value));
        else if (mStep == EStep::Unpack)
            mStream->Read(&value);
        else if (mStep == EStep::CountMinBits)
            mMinBits += bits;
    }
    template <typename T>
    void CountAs(CFieldList& list);
    template <typename T>
    void Composite(T& value, unsigned bits) {
        if (mStep == EStep::Pack)
            Packed(value.PackThis(mStream));
        else if (mStep == EStep::Unpack)
            value.UnpackThis(mStream);
        else if (mStep == EStep::CountMinBits)
            mMinBits += bits;
    }

    EStep mStep;
    CBitStream* mStream;
    unsigned mMinBits = 0;
    long long mCount = 0;  // the count last unpacked, for the entries after it
};

// The owned entry array of a list packet; T names its fields with
// VisitFields(FieldWalker&).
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
            FieldWalker counter(FieldWalker::EMode::CountMinBits, nullptr);
            blank.VisitFields(counter);
            return counter.GetMinBits();
        }();
        return bits;
    }
    void VisitEntries(FieldWalker& walker) override {
        for (T& entry : *this) {
            if (!walker.IsPackOk()) return;
            entry.VisitFields(walker);
        }
    }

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
