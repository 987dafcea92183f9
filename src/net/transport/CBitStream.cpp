#include "net/transport/CBitStream.h"

#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "net/transport/BitCopy.h"

namespace {

constexpr const char* kTag = "CBitStream";
constexpr unsigned kDefaultBytes = 4096;
constexpr unsigned kGrowthSlackBytes = 1000;
constexpr unsigned long long kMaxStreamBits = CBitStream::kMostBits;
constexpr unsigned long long kMaxStreamBytes = kMaxStreamBits / 8;

unsigned long long StorageBits(const CByteBuffer& buffer) {
    const unsigned long long bits = 8ull * buffer.GetBufferSize();
    return bits < kMaxStreamBits ? bits : kMaxStreamBits;
}

}  // namespace

CBitStream::CBitStream() : mBuffer(kDefaultBytes), mBitPosition(0), mError(false), mMaxReadBits(0), mMaxWriteBits(0) {
    SetLimits(StorageBits(mBuffer), StorageBits(mBuffer));
}

CBitStream::CBitStream(unsigned bytes)
    : mBuffer(bytes), mBitPosition(0), mError(false), mMaxReadBits(0), mMaxWriteBits(0) {
    SetLimits(StorageBits(mBuffer), StorageBits(mBuffer));
}

CBitStream::CBitStream(unsigned char* data, unsigned bytes)
    : mBuffer(data, bytes), mBitPosition(0), mError(false), mMaxReadBits(0), mMaxWriteBits(0) {
    SetLimits(StorageBits(mBuffer), StorageBits(mBuffer));
}

bool CBitStream::Refuse(const char* what) {
    engine::logPrint(engine::LogPriority::Warn, kTag, "refused: %s", what);
    mError = true;
    return false;
}

// Neither limit may pass the storage: that is what keeps every read and
// write inside the buffer.
void CBitStream::SetLimits(unsigned long long readBits, unsigned long long writeBits) {
    const unsigned long long storage = StorageBits(mBuffer);
    if (readBits > storage || writeBits > storage)
        engine::logPrint(engine::LogPriority::Warn, kTag, "limits %llu/%llu bits cut to the %llu bits held", readBits,
                         writeBits, storage);
    mMaxReadBits = static_cast<unsigned>(readBits < storage ? readBits : storage);
    mMaxWriteBits = static_cast<unsigned>(writeBits < storage ? writeBits : storage);
}

void CBitStream::Reset() {
    mBitPosition = 0;
    mError = false;
}

unsigned CBitStream::GetBytePosition() const { return static_cast<unsigned>((mBitPosition + 7ull) / 8); }

void CBitStream::SetBytePosition(unsigned bytes) {
    if (bytes > kMaxStreamBytes) {
        // Past any storage: every later read fails.
        Refuse("byte position beyond any stream");
        mBitPosition = static_cast<unsigned>(kMaxStreamBits);
        return;
    }
    mBitPosition = bytes * 8;
}

unsigned CBitStream::GetMaxReadBytePosition() const { return static_cast<unsigned>((mMaxReadBits + 7ull) / 8); }

void CBitStream::SetMaxSizes(unsigned readBytes, unsigned writeBytes) {
    SetLimits(8ull * readBytes, 8ull * writeBytes);
}

void CBitStream::SetMaxBitSizes(unsigned readBits, unsigned writeBits) { SetLimits(readBits, writeBits); }

unsigned CBitStream::GetReadBitsLeft() const { return mBitPosition < mMaxReadBits ? mMaxReadBits - mBitPosition : 0; }

unsigned char* CBitStream::GetBytePtr() {
    const unsigned position = GetBytePosition();
    if (position > mBuffer.GetBufferSize()) return nullptr;
    return mBuffer.GetBuffer() + position;
}

bool CBitStream::ResizeBits(unsigned extraBits) {
    const unsigned long long size =
        (static_cast<unsigned long long>(extraBits) + mMaxWriteBits + 7) / 8 + kGrowthSlackBytes;
    if (size > kMaxStreamBytes) return Refuse("growth beyond any stream");
    // Storage that already holds the new size (a lowered limit) is reused.
    if (mBuffer.GetBufferSize() < size && !mBuffer.Resize(static_cast<unsigned>(size))) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "cannot grow to %llu bytes (%s)", size,
                         mBuffer.IsOwned() ? "memory full" : "borrowed buffer");
        mError = true;
        return false;
    }
    SetLimits(8 * size, 8 * size);
    return true;
}

bool CBitStream::Swap(CBitStream& other) {
    if (!mBuffer.SwapStorage(other.mBuffer)) return false;
    std::swap(mBitPosition, other.mBitPosition);
    std::swap(mError, other.mError);
    std::swap(mMaxReadBits, other.mMaxReadBits);
    std::swap(mMaxWriteBits, other.mMaxWriteBits);
    return true;
}

bool CBitStream::WriteAnyBits(unsigned bits, const void* src) {
    if (bits == 0) return true;
    if (!src) return Refuse("write from nowhere");
    const unsigned long long end = static_cast<unsigned long long>(mBitPosition) + bits;
    if (end > kMaxStreamBits) return Refuse("write beyond any stream");
    if (end > mMaxWriteBits && !ResizeBits(static_cast<unsigned>(end - mMaxWriteBits))) return false;
    bitcopy::CopyIn(mBuffer.GetBuffer(), mBitPosition, static_cast<const unsigned char*>(src), bits);
    mBitPosition = static_cast<unsigned>(end);
    return true;
}

// A failed read leaves the flag set and every later read failing, so a
// message cut short reads as zeros from the cut on.
bool CBitStream::ReadAnyBits(unsigned bits, void* dst) {
    if (bits == 0) return true;
    if (!dst) return Refuse("read to nowhere");
    const unsigned long long end = static_cast<unsigned long long>(mBitPosition) + bits;
    if (mError || end > mMaxReadBits) {
        mError = true;
        return false;
    }
    bitcopy::CopyOut(mBuffer.GetBuffer(), mBitPosition, static_cast<unsigned char*>(dst), bits);
    mBitPosition = static_cast<unsigned>(end);
    return true;
}

bool CBitStream::Write(unsigned count, const void* src) {
    if (count > kMaxStreamBytes) return Refuse("write beyond any stream");
    return WriteBits(count * 8, src);
}

bool CBitStream::Read(unsigned count, void* dst) {
    if (count > kMaxStreamBytes) {
        mError = true;
        return false;
    }
    return ReadBits(count * 8, dst);
}

bool CBitStream::WriteFlag(bool flag) {
    const unsigned char bit = flag ? 1 : 0;
    return WriteBits(1, &bit) && flag;
}

bool CBitStream::ReadFlag() {
    unsigned char bit = 0;
    return ReadBits(1, &bit) && (bit & 1) != 0;
}

void CBitStream::SetBit(unsigned index, bool value) {
    if (index >= kMaxStreamBits) {
        Refuse("bit beyond any stream");
        return;
    }
    if (index >= mMaxWriteBits && !ResizeBits(index - mMaxWriteBits + 1)) return;
    bitcopy::PutBits(mBuffer.GetBuffer() + index / 8, index % 8, value ? 1 : 0, 1);
}

bool CBitStream::TestBit(unsigned index) const {
    if (index >= StorageBits(mBuffer)) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "bit %u outside the buffer", index);
        return false;
    }
    return bitcopy::TakeBits(mBuffer.GetBuffer() + index / 8, index % 8, 1) != 0;
}
