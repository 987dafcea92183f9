#include "net/transport/EPacketType.h"

const char* GetPacketTypeString(int type) {
    static const char* const kNames[] = {
        "PACKET_TYPE_UNKNOWN",          "PACKET_TYPE_RELIABLE",       "PACKET_TYPE_NON_RELIABLE",
        "PACKET_TYPE_QUICK_RELIABLE",   "PACKET_TYPE_ACKNOWLEDGE",    "PACKET_TYPE_PING",
        "PACKET_TYPE_PING_FAILED",      "PACKET_TYPE_PING_REGISTER",  "PACKET_TYPE_PING_DEREGISTER",
        "PACKET_TYPE_PING_ACKNOWLEDGE", "PACKET_TYPE_SENDING_FAILED",
    };
    if (type < 0 || type > PACKET_TYPE_SENDING_FAILED) return "";
    return kNames[type];
}
