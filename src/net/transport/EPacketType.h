#pragma once

// Transport packet types; 32-bit on the wire. 3 travels as 1, and 6 and 10
// are local notices that never leave the process.
enum EPacketType {
    PACKET_TYPE_UNKNOWN = 0,
    PACKET_TYPE_RELIABLE = 1,
    PACKET_TYPE_NON_RELIABLE = 2,
    PACKET_TYPE_QUICK_RELIABLE = 3,
    PACKET_TYPE_ACKNOWLEDGE = 4,
    PACKET_TYPE_PING = 5,
    PACKET_TYPE_PING_FAILED = 6,
    PACKET_TYPE_PING_REGISTER = 7,
    PACKET_TYPE_PING_DEREGISTER = 8,
    PACKET_TYPE_PING_ACKNOWLEDGE = 9,
    PACKET_TYPE_SENDING_FAILED = 10,
};

// The enumerator's name, or "" for a value outside 0 to 10.
const char* GetPacketTypeString(int type);

// Datagram framing: a record count, then per record its length and the
// record, which starts with the type and id header.
constexpr unsigned kDatagramCountBytes = 4;
constexpr unsigned kRecordLengthBytes = 4;
constexpr unsigned kTransportHeaderBytes = 8;
