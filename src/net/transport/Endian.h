#pragma once

#include <cstdint>

// Conversions between host order and the wire's little-endian order. The
// wire order is what binds: on a little-endian host the conversions are
// identities, on a big-endian host they swap.

inline unsigned short EndianSwap(unsigned short value) {
    return static_cast<unsigned short>((value >> 8) | (value << 8));
}

namespace endian_detail {

constexpr bool kHostIsLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

inline uint16_t ToLittle16(uint16_t value) { return kHostIsLittleEndian ? value : __builtin_bswap16(value); }
inline uint32_t ToLittle32(uint32_t value) { return kHostIsLittleEndian ? value : __builtin_bswap32(value); }

}  // namespace endian_detail

inline unsigned char ConvertHostToLEndian(unsigned char value) { return value; }
inline unsigned char ConvertLEndianToHost(unsigned char value) { return value; }

inline unsigned short ConvertHostToLEndian(unsigned short value) { return endian_detail::ToLittle16(value); }
inline unsigned short ConvertLEndianToHost(unsigned short value) { return endian_detail::ToLittle16(value); }

inline short ConvertHostToLEndian(short value) {
    return static_cast<short>(endian_detail::ToLittle16(static_cast<uint16_t>(value)));
}
inline short ConvertLEndianToHost(short value) { return ConvertHostToLEndian(value); }

inline unsigned int ConvertHostToLEndian(unsigned int value) { return endian_detail::ToLittle32(value); }
inline unsigned int ConvertLEndianToHost(unsigned int value) { return endian_detail::ToLittle32(value); }

inline int ConvertHostToLEndian(int value) {
    return static_cast<int>(endian_detail::ToLittle32(static_cast<uint32_t>(value)));
}
inline int ConvertLEndianToHost(int value) { return ConvertHostToLEndian(value); }

// Ports are kept in network (big-endian) order; this turns one into a number
// on the host, and back.
inline unsigned short ConvertHostToBEndian(unsigned short value) {
    return endian_detail::kHostIsLittleEndian ? EndianSwap(value) : value;
}
