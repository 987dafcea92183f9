#include "JOXExtensions/NetworkClient/PacketFields.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "JOXExtensions/NetworkClient/CRoutedPackets.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kTag = "CPacket";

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

void FieldWalker::Field(CInnerPacket& inner) { Composite(inner, 2 * 32); }

void FieldWalker::Count(CFieldList& list, ECountWidth width) {
    switch (width) {
        case ECountWidth::Int32: CountAs<int>(list); break;
        case ECountWidth::Int16: CountAs<short>(list); break;
        case ECountWidth::UInt16: CountAs<unsigned short>(list); break;
    }
}

template <typename T>
void FieldWalker::CountAs(CFieldList& list) {
    if (mStep == EStep::Unpack) list.Free();
    T count = static_cast<T>(list.GetCount());
    Plain(count, 8 * sizeof(T));
    mCount = count;
}

void FieldWalker::Entries(CFieldList& list, const char* field) {
    if (mStep == EStep::CountMinBits) return;
    if (mStep == EStep::Unpack) {
        if (!AcceptCount(mStream, mCount, list.GetEntryMinBits())) return;
        list.Allocate(static_cast<int>(mCount), field);
    }
    list.VisitEntries(*this);
}
