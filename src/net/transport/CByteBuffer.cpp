#include "net/transport/CByteBuffer.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace {
constexpr const char* kTag = "CByteBuffer";
}

CByteBuffer::CByteBuffer(unsigned size)
    : mBuffer(nullptr), mBufferSize(0), mOwned(true), mStringScratch(nullptr), mStringScratchSize(0) {
    if (size == 0) return;
    // Zeroed, so that the unwritten bits of a partly written byte never carry
    // stale heap contents onto the wire.
    mBuffer = static_cast<unsigned char*>(std::calloc(size, 1));
    if (mBuffer)
        mBufferSize = size;
    else
        engine::logPrint(engine::LogPriority::Error, kTag, "MEM FULL : buffer of %u bytes", size);
}

CByteBuffer::CByteBuffer(unsigned char* data, unsigned size)
    : mBuffer(data), mBufferSize(data ? size : 0), mOwned(false), mStringScratch(nullptr), mStringScratchSize(0) {}

CByteBuffer::~CByteBuffer() {
    if (mOwned) std::free(mBuffer);
    std::free(mStringScratch);
}

bool CByteBuffer::Resize(unsigned size) {
    if (mBufferSize >= size) {
        mBufferSize = size;
        return false;
    }
    if (!mOwned) return false;
    auto* grown = static_cast<unsigned char*>(std::realloc(mBuffer, size));
    if (!grown) {
        engine::logPrint(engine::LogPriority::Error, kTag, "MEM FULL : resize to %u bytes", size);
        return false;
    }
    std::memset(grown + mBufferSize, 0, size - mBufferSize);
    mBuffer = grown;
    mBufferSize = size;
    return true;
}

void CByteBuffer::TakeOwnership() {
    if (mOwned) return;
    unsigned char* copy = nullptr;
    if (mBufferSize > 0) {
        copy = static_cast<unsigned char*>(std::malloc(mBufferSize));
        if (!copy) {
            engine::logPrint(engine::LogPriority::Error, kTag, "MEM FULL : copy of %u bytes", mBufferSize);
            return;
        }
        std::memcpy(copy, mBuffer, mBufferSize);
    }
    mBuffer = copy;
    mOwned = true;
}

bool CByteBuffer::SwapStorage(CByteBuffer& other) {
    if (!mOwned || !other.mOwned) return false;
    unsigned char* const buffer = mBuffer;
    const unsigned size = mBufferSize;
    mBuffer = other.mBuffer;
    mBufferSize = other.mBufferSize;
    other.mBuffer = buffer;
    other.mBufferSize = size;
    return true;
}

unsigned char* CByteBuffer::GetStringScratch(unsigned size) {
    if (size <= mStringScratchSize) return mStringScratch;
    auto* grown = static_cast<unsigned char*>(std::realloc(mStringScratch, size));
    if (!grown) {
        engine::logPrint(engine::LogPriority::Error, kTag, "MEM FULL : text of %u bytes", size);
        return nullptr;
    }
    mStringScratch = grown;
    mStringScratchSize = size;
    return mStringScratch;
}
