// Typed values, texts and byte buffers over the raw bit operations.
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "net/transport/CBitStream.h"
#include "net/transport/Endian.h"

namespace {

constexpr const char* kTag = "CBitStream";
constexpr unsigned kMaxBufferBytes = 1023;  // what a 10-bit length can say
constexpr unsigned char kBufferLengthBits = 10;
constexpr unsigned kMaxTextBytes = 0xFFFFFFFFu / 8;

// Every typed value goes on the wire in its little-endian form.
template <typename T>
bool WriteLittle(CBitStream& stream, T value) {
    const T wire = ConvertHostToLEndian(value);
    return stream.WriteBits(8 * sizeof(T), &wire);
}

template <typename T>
bool ReadLittle(CBitStream& stream, T* value) {
    if (!value) {
        stream.SetError();
        return false;
    }
    T wire = 0;
    const bool ok = stream.ReadBits(8 * sizeof(T), &wire);
    *value = ConvertLEndianToHost(wire);
    return ok;
}

// Truncates toward zero and keeps the result inside [-limit, limit]; NaN is 0.
long long Quantise(float scaled, unsigned limit) {
    if (std::isnan(scaled)) return 0;
    if (scaled >= static_cast<float>(limit)) return limit;
    if (scaled <= -static_cast<float>(limit)) return -static_cast<long long>(limit);
    return static_cast<long long>(scaled);
}

}  // namespace

bool CBitStream::Write(bool value) {
    const unsigned char bit = value ? 1 : 0;
    return WriteBits(1, &bit);
}

bool CBitStream::Read(bool* value) {
    if (!value) return Refuse("flag read to nowhere");
    *value = ReadFlag();
    return !mError;
}

bool CBitStream::Write(unsigned char value) { return WriteLittle(*this, value); }
bool CBitStream::Read(unsigned char* value) { return ReadLittle(*this, value); }
bool CBitStream::Write(short value) { return WriteLittle(*this, value); }
bool CBitStream::Read(short* value) { return ReadLittle(*this, value); }
bool CBitStream::Write(unsigned short value) { return WriteLittle(*this, value); }
bool CBitStream::Read(unsigned short* value) { return ReadLittle(*this, value); }
bool CBitStream::Write(int value) { return WriteLittle(*this, value); }
bool CBitStream::Read(int* value) { return ReadLittle(*this, value); }
bool CBitStream::Write(unsigned int value) { return WriteLittle(*this, value); }
bool CBitStream::Read(unsigned int* value) { return ReadLittle(*this, value); }

bool CBitStream::WriteInt(unsigned value, unsigned char bits) {
    if (bits > 32) return Refuse("integer wider than 32 bits");
    const unsigned wire = ConvertHostToLEndian(value);
    return WriteBits(bits, &wire);
}

unsigned CBitStream::ReadInt(unsigned char bits) {
    if (bits > 32) {
        Refuse("integer wider than 32 bits");
        return 0;
    }
    unsigned wire = 0;
    if (!ReadBits(bits, &wire)) return 0;
    const unsigned value = ConvertLEndianToHost(wire);
    return bits == 32 ? value : value & ((1u << bits) - 1u);
}

bool CBitStream::WriteSignedInt(int value, unsigned char bits) {
    if (bits == 0 || bits > 32) return Refuse("signed integer of 0 or more than 32 bits");
    const bool negative = value < 0;
    // Unsigned negation: the magnitude of the smallest int has no int form.
    const unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    return Write(negative) && WriteInt(magnitude, static_cast<unsigned char>(bits - 1));
}

int CBitStream::ReadSignedInt(unsigned char bits) {
    if (bits == 0 || bits > 32) {
        Refuse("signed integer of 0 or more than 32 bits");
        return 0;
    }
    // Whole or not at all, like every fixed-width read.
    if (mError || GetReadBitsLeft() < bits) {
        mError = true;
        return 0;
    }
    const bool negative = ReadFlag();
    // At most 31 bits, so the negation cannot overflow.
    const int magnitude = static_cast<int>(ReadInt(static_cast<unsigned char>(bits - 1)));
    return negative ? -magnitude : magnitude;
}

bool CBitStream::WriteFloat(float value, unsigned char bits) {
    if (bits == 0 || bits > 31) return Refuse("float of 0 or more than 31 bits");
    const unsigned top = (1u << bits) - 1u;
    const long long quantised = Quantise(static_cast<float>(top) * value, top);
    return WriteInt(quantised < 0 ? 0u : static_cast<unsigned>(quantised), bits);
}

float CBitStream::ReadFloat(unsigned char bits) {
    if (bits == 0 || bits > 31) {
        Refuse("float of 0 or more than 31 bits");
        return 0;
    }
    return static_cast<float>(ReadInt(bits)) / static_cast<float>((1u << bits) - 1u);
}

bool CBitStream::WriteSignedFloat(float value, unsigned char bits) {
    if (bits < 2 || bits > 31) return Refuse("signed float of fewer than 2 or more than 31 bits");
    const unsigned top = (1u << (bits - 1)) - 1u;
    return WriteSignedInt(static_cast<int>(Quantise(static_cast<float>(top) * value, top)), bits);
}

float CBitStream::ReadSignedFloat(unsigned char bits) {
    if (bits < 2 || bits > 31) {
        Refuse("signed float of fewer than 2 or more than 31 bits");
        return 0;
    }
    return static_cast<float>(ReadSignedInt(bits)) / static_cast<float>((1u << (bits - 1)) - 1u);
}

bool CBitStream::WriteString(const char* text) {
    if (!text) return Write(0u);
    const size_t length = std::strlen(text) + 1;
    // A length the stream could never hold would not match the bytes behind it.
    if (length > kMaxTextBytes) return Refuse("text longer than any stream");
    return Write(static_cast<unsigned>(length)) && Write(static_cast<unsigned>(length), text);
}

// The length comes off the wire: it is checked against what is left before
// anything is allocated for it.
const char* CBitStream::ReadString() {
    unsigned length = 0;
    if (!Read(&length) || length == 0) return "";
    if (static_cast<unsigned long long>(length) * 8 > GetReadBitsLeft()) {
        mError = true;
        return "";
    }
    // One byte more than the text, kept NUL, so that a text without its own
    // terminator still ends there.
    unsigned char* scratch = mBuffer.GetStringScratch(length + 1);
    if (!scratch) {
        mError = true;
        return "";
    }
    if (!Read(length, scratch)) return "";
    scratch[length] = 0;
    return reinterpret_cast<const char*>(scratch);
}

bool CBitStream::Write(const CByteBuffer* buffer) {
    if (!buffer || buffer->GetBufferSize() > kMaxBufferBytes) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "byte buffer of %u bytes not written",
                         buffer ? buffer->GetBufferSize() : 0u);
        return false;
    }
    const unsigned size = buffer->GetBufferSize();
    return WriteInt(size, kBufferLengthBits) && Write(size, buffer->GetBuffer());
}

bool CBitStream::Read(CByteBuffer* buffer) {
    if (!buffer) return Refuse("byte buffer read to nowhere");
    const unsigned size = ReadInt(kBufferLengthBits);
    if (mError) return false;
    if (size * 8 > GetReadBitsLeft()) {
        mError = true;
        return false;
    }
    buffer->TakeOwnership();
    buffer->Resize(size);  // false when it only lowers the size: either way the size is now right
    if (!buffer->IsOwned() || buffer->GetBufferSize() != size) return Refuse("no room for a byte buffer");
    return Read(size, buffer->GetBuffer());
}

void CBitStream::WriteClassId(unsigned, unsigned, unsigned) {}

unsigned CBitStream::ReadClassId(unsigned, unsigned) { return 0; }
