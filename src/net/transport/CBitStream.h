#pragma once

#include <cstring>

#include "net/transport/CByteBuffer.h"

// A growable byte buffer with a bit cursor: every message of the network
// stack is written into and read out of one. Bit k of the stream is bit
// k mod 8 (least significant first) of byte k / 8; integers are little-endian.
//
// Reads never pass the readable limit and the limits never pass the storage,
// so a stream over a received datagram cannot be made to read outside it.
// A failed read or a failed growth sets the error flag, which stays set until
// Reset; typed reads then deliver 0.
class CBitStream {
public:
    // The most bits any stream holds: positions are 32-bit bit counts.
    static constexpr unsigned long long kMostBits = 0xFFFFFFFFull / 8 * 8;

    // Owned storage of 4096 bytes, all of it readable and writable.
    CBitStream();
    // Owned storage of `bytes` bytes, grown when a write needs more.
    explicit CBitStream(unsigned bytes);
    // Borrows `bytes` bytes at `data` (never freed, never grown), all of them
    // readable and writable.
    CBitStream(unsigned char* data, unsigned bytes);

    CBitStream(const CBitStream&) = delete;
    CBitStream& operator=(const CBitStream&) = delete;

    // Positions and limits.
    void Reset();
    unsigned GetBytePosition() const;
    void SetBytePosition(unsigned bytes);
    unsigned GetBitPosition() const { return mBitPosition; }
    void SetMaxReadBytePosition(unsigned bytes) {
        // Set for every record: the storage check alone when it holds.
        const unsigned long long bits = 8ull * bytes;
        if (bits <= 8ull * mBuffer.GetBufferSize() && bits <= kMostBits)
            mMaxReadBits = static_cast<unsigned>(bits);
        else
            SetLimits(bits, mMaxWriteBits);
    }
    unsigned GetMaxReadBytePosition() const;
    void SetMaxSizes(unsigned readBytes, unsigned writeBytes);
    void SetMaxBitSizes(unsigned readBits, unsigned writeBits);
    unsigned GetMaxReadBits() const { return mMaxReadBits; }
    unsigned GetMaxWriteBits() const { return mMaxWriteBits; }
    // Bits between the cursor and the readable limit.
    unsigned GetReadBitsLeft() const;
    // The byte at the byte position; null when that lies past the storage.
    unsigned char* GetBytePtr();
    const CByteBuffer& GetByteBuffer() const { return mBuffer; }
    bool IsError() const { return mError; }
    // For readers that find a message inconsistent beyond what the stream sees.
    void SetError() { mError = true; }
    // Grows the capacity by at least `extraBits`, plus 1000 bytes.
    bool ResizeBits(unsigned extraBits);
    // Trades bytes, cursor, limits and error flag with `other` when both own
    // their storage; false, changing nothing, otherwise.
    bool Swap(CBitStream& other);

    // Raw bits and whole bytes; the cursor need not be byte-aligned. Whole
    // bytes at a byte boundary that fit the limit, nearly every call, are
    // copied here; the rest, and every refusal, in the general step.
    bool WriteBits(unsigned bits, const void* src) {
        if (IsWholeBytesWithin(bits, mMaxWriteBits) && src) {
            std::memcpy(mBuffer.GetBuffer() + mBitPosition / 8, src, bits / 8);
            mBitPosition += bits;
            return true;
        }
        return WriteAnyBits(bits, src);
    }
    bool ReadBits(unsigned bits, void* dst) {
        if (!mError && IsWholeBytesWithin(bits, mMaxReadBits) && dst) {
            std::memcpy(dst, mBuffer.GetBuffer() + mBitPosition / 8, bits / 8);
            mBitPosition += bits;
            return true;
        }
        return ReadAnyBits(bits, dst);
    }
    bool Write(unsigned count, const void* src);
    bool Read(unsigned count, void* dst);
    bool WriteFlag(bool flag);
    bool ReadFlag();
    // At an absolute bit index; the cursor stays where it is.
    void SetBit(unsigned index, bool value);
    bool TestBit(unsigned index) const;

    // Typed values.
    bool Write(bool value);
    bool Read(bool* value);
    bool Write(unsigned char value);
    bool Read(unsigned char* value);
    bool Write(short value);
    bool Read(short* value);
    bool Write(unsigned short value);
    bool Read(unsigned short* value);
    bool Write(int value);
    bool Read(int* value);
    bool Write(unsigned int value);
    bool Read(unsigned int* value);

    // The low `bits` bits of a value, 0 to 32 of them.
    bool WriteInt(unsigned value, unsigned char bits);
    unsigned ReadInt(unsigned char bits);
    // A sign flag, then the magnitude in bits - 1 bits (1 to 32 in all).
    bool WriteSignedInt(int value, unsigned char bits);
    int ReadSignedInt(unsigned char bits);
    // [0, 1] quantised to 1 to 31 bits; [-1, 1] to 2 to 31 bits. Values
    // outside the range are clamped to it.
    bool WriteFloat(float value, unsigned char bits);
    float ReadFloat(unsigned char bits);
    bool WriteSignedFloat(float value, unsigned char bits);
    float ReadSignedFloat(unsigned char bits);

    // A 32-bit length counting the terminating NUL (0 for a null text), then
    // the bytes. The text read stays valid until the next ReadString.
    bool WriteString(const char* text);
    const char* ReadString();

    // A 10-bit length, then the bytes; at most 1023 bytes.
    bool Write(const CByteBuffer* buffer);
    bool Read(CByteBuffer* buffer);

    // Reserved: nothing goes on the wire.
    void WriteClassId(unsigned classId, unsigned classCount, unsigned classGroup);
    unsigned ReadClassId(unsigned classGroup, unsigned classCount);

private:
    // Neither limit passes the storage, so this keeps a copy inside it.
    bool IsWholeBytesWithin(unsigned bits, unsigned limit) const {
        return bits != 0 && ((mBitPosition | bits) & 7u) == 0 &&
               static_cast<unsigned long long>(mBitPosition) + bits <= limit;
    }
    bool WriteAnyBits(unsigned bits, const void* src);
    bool ReadAnyBits(unsigned bits, void* dst);
    // Refuses an operation that would break the stream, with a log line.
    bool Refuse(const char* what);
    void SetLimits(unsigned long long readBits, unsigned long long writeBits);

    CByteBuffer mBuffer;
    unsigned mBitPosition;
    bool mError;
    unsigned mMaxReadBits;
    unsigned mMaxWriteBits;
};
