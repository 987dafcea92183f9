#include "JOXExtensions/NetworkClient/PacketFields.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "JOXExtensions/NetworkClient/CRoutedPackets.h"
#include "engine/core/Log.h"
#include "net/transport/CAppPorts.h"
#include "net/transport/CVersion.h"
#include "net/transport/IPAddress.h"

namespace {

constexpr const char* kTag = "CPacket";

template <typename T>
long long ReadCount(CBitStream* stream) {
    T count = 0;
    stream->Read(&count);
    return count;
}

class FieldWriter final : public FieldVisitor {
public:
    explicit FieldWriter(CBitStream* stream) : mStream(stream) {}
    bool IsOk() const { return mOk; }

    void Field(int& value) override { Put(value); }
    void Field(unsigned int& value) override { Put(value); }
    void Field(unsigned short& value) override { Put(value); }
    void Field(unsigned char& value) override { Put(value); }
    void Field(bool& value) override { Put(value); }
    void Field(IPAddress& address) override { mOk = mOk && address.PackThis(mStream); }
    void Field(CVersion& version) override { mOk = mOk && version.PackThis(mStream); }
    void Field(CAppPorts& ports) override { mOk = mOk && ports.PackThis(mStream); }
    void Field(CInnerPacket& inner) override { mOk = mOk && inner.PackThis(mStream); }
    void Text(char*& text, const char*) override { mOk = mOk && mStream->WriteString(text); }

    void Count(CFieldList& list, ECountWidth width) override {
        switch (width) {
            case ECountWidth::Int32: Put(list.GetCount()); break;
            case ECountWidth::Int16: Put(static_cast<short>(list.GetCount())); break;
            case ECountWidth::UInt16: Put(static_cast<unsigned short>(list.GetCount())); break;
        }
    }

    void Entries(CFieldList& list, const char*) override {
        for (int i = 0; i < list.GetCount() && mOk; ++i) list.VisitEntry(i, *this);
    }

private:
    template <typename T>
    void Put(T value) {
        mOk = mOk && mStream->Write(value);
    }

    CBitStream* mStream;
    bool mOk = true;
};

class FieldReader final : public FieldVisitor {
public:
    explicit FieldReader(CBitStream* stream) : mStream(stream) {}

    void Field(int& value) override { mStream->Read(&value); }
    void Field(unsigned int& value) override { mStream->Read(&value); }
    void Field(unsigned short& value) override { mStream->Read(&value); }
    void Field(unsigned char& value) override { mStream->Read(&value); }
    void Field(bool& value) override { mStream->Read(&value); }
    void Field(IPAddress& address) override { address.UnpackThis(mStream); }
    void Field(CVersion& version) override { version.UnpackThis(mStream); }
    void Field(CAppPorts& ports) override { ports.UnpackThis(mStream); }
    void Field(CInnerPacket& inner) override { inner.UnpackThis(mStream); }
    void Text(char*& text, const char* field) override { ReadPacketString(mStream, &text, field); }

    void Count(CFieldList& list, ECountWidth width) override {
        list.Free();
        switch (width) {
            case ECountWidth::Int32: mCount = ReadCount<int>(mStream); break;
            case ECountWidth::Int16: mCount = ReadCount<short>(mStream); break;
            case ECountWidth::UInt16: mCount = ReadCount<unsigned short>(mStream); break;
        }
    }

    void Entries(CFieldList& list, const char* field) override {
        list.Free();
        if (!AcceptCount(mStream, mCount, list.GetEntryMinBits())) return;
        list.Allocate(static_cast<int>(mCount), field);
        for (int i = 0; i < list.GetCount(); ++i) list.VisitEntry(i, *this);
    }

private:
    CBitStream* mStream;
    long long mCount = 0;  // the count last read, for the entries that follow it
};

}  // namespace

void PacketMemoryFull(const char* field) {
    engine::logPrint(engine::LogPriority::Error, kTag, "Memory Full %s", field);
    std::abort();
}

char* CopyPacketString(const char* text, const char* field) {
    if (!text) return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (!copy) PacketMemoryFull(field);
    std::memcpy(copy, text, size);
    return copy;
}

void FreePacketString(char** text) {
    std::free(*text);
    *text = nullptr;
}

void SetPacketString(char** target, const char* text, const char* field) {
    char* copy = CopyPacketString(text, field);
    FreePacketString(target);
    *target = copy;
}

bool ReadPacketString(CBitStream* stream, char** target, const char* field) {
    FreePacketString(target);
    const unsigned before = stream->GetBitPosition();
    const char* text = stream->ReadString();
    if (stream->IsError()) return false;
    // Only the length field went by: the text was written as null.
    if (stream->GetBitPosition() - before > 32) *target = CopyPacketString(text, field);
    return true;
}

bool AcceptCount(CBitStream* stream, long long count, unsigned entryBits) {
    if (stream->IsError()) return false;
    const unsigned left = stream->GetReadBitsLeft();
    if (count < 0 || count > INT_MAX || static_cast<unsigned long long>(count) * entryBits > left) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "count %lld refused: %u bits left", count, left);
        stream->SetError();
        return false;
    }
    return true;
}


bool WritePacketFields(CPacket& packet, CBitStream* stream) {
    FieldWriter writer(stream);
    packet.VisitFields(writer);
    return writer.IsOk();
}

void ReadPacketFields(CPacket& packet, CBitStream* stream) {
    FieldReader reader(stream);
    packet.VisitFields(reader);
}
