#pragma once

#include <cstring>

// Bit-level copies between a stream's bytes and plain memory, least
// significant bit first. Callers have checked the bounds: a copy touches
// exactly the bytes that hold its bits.
namespace bitcopy {

// Writes `count` (1 to 8) bits of `value` at bit `shift` of `at`, leaving the
// neighbouring bits alone.
inline void PutBits(unsigned char* at, unsigned shift, unsigned value, unsigned count) {
    const unsigned mask = ((1u << count) - 1u) << shift;
    const unsigned bits = (value << shift) & mask;
    at[0] = static_cast<unsigned char>((at[0] & ~mask) | bits);
    if (shift + count > 8) at[1] = static_cast<unsigned char>((at[1] & ~(mask >> 8)) | (bits >> 8));
}

// Reads `count` (1 to 8) bits from bit `shift` of `at`.
inline unsigned TakeBits(const unsigned char* at, unsigned shift, unsigned count) {
    unsigned bits = at[0] >> shift;
    if (shift + count > 8) bits |= static_cast<unsigned>(at[1]) << (8 - shift);
    return bits & ((1u << count) - 1u);
}

inline void CopyIn(unsigned char* stream, unsigned bitPosition, const unsigned char* src, unsigned bits) {
    unsigned char* at = stream + bitPosition / 8;
    const unsigned shift = bitPosition % 8;
    const unsigned whole = bits / 8;
    const unsigned rest = bits % 8;
    if (shift == 0) {
        std::memcpy(at, src, whole);
    } else if (whole > 0) {
        // Each source byte fills the top of one stream byte and carries its
        // high bits into the bottom of the next.
        const unsigned low = (1u << shift) - 1u;
        unsigned carry = at[0] & low;
        for (unsigned i = 0; i < whole; ++i) {
            at[i] = static_cast<unsigned char>(carry | (static_cast<unsigned>(src[i]) << shift));
            carry = src[i] >> (8 - shift);
        }
        at[whole] = static_cast<unsigned char>((at[whole] & ~low) | carry);
    }
    if (rest) PutBits(at + whole, shift, src[whole], rest);
}

// The unused high bits of a last partial destination byte come out zero.
inline void CopyOut(const unsigned char* stream, unsigned bitPosition, unsigned char* dst, unsigned bits) {
    const unsigned char* at = stream + bitPosition / 8;
    const unsigned shift = bitPosition % 8;
    const unsigned whole = bits / 8;
    const unsigned rest = bits % 8;
    if (shift == 0)
        std::memcpy(dst, at, whole);
    else
        for (unsigned i = 0; i < whole; ++i)
            dst[i] = static_cast<unsigned char>((at[i] >> shift) | (static_cast<unsigned>(at[i + 1]) << (8 - shift)));
    if (rest) dst[whole] = static_cast<unsigned char>(TakeBits(at + whole, shift, rest));
}

}  // namespace bitcopy
