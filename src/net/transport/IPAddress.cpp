#include "net/transport/IPAddress.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "net/transport/CBitStream.h"
#include "net/transport/Endian.h"
#include "net/transport/SDLNet.h"

thread_local char IPAddress::mDisplay[32];

bool IPAddress::Set(const char* text, unsigned short hostPort) {
    IPAddress parsed;
    if (SDLNet_ResolveHost(&parsed, text, hostPort) != 0) {
        engine::logPrint(engine::LogPriority::Warn, "IPAddress", "Ip Not proper %s", text ? text : "");
        return false;
    }
    *this = parsed;
    return true;
}

// The fields are written as the bytes they are in memory, which is network
// order on any host.
bool IPAddress::PackThis(CBitStream* stream) const {
    if (!stream) return false;
    return stream->Write(4u, &host) && stream->Write(2u, &port);
}

bool IPAddress::UnpackThis(CBitStream* stream) {
    if (!stream) return false;
    unsigned int readHost = 0;
    unsigned short readPort = 0;
    const bool ok = stream->Read(4u, &readHost) && stream->Read(2u, &readPort);
    host = ok ? readHost : 0;
    port = ok ? readPort : 0;
    return ok;
}

const char* IPAddress::GetString() const {
    const unsigned char* octets = reinterpret_cast<const unsigned char*>(&host);
    std::snprintf(mDisplay, sizeof mDisplay, "[%d.%d.%d.%d,%u]", octets[0], octets[1], octets[2], octets[3],
                  static_cast<unsigned>(ConvertHostToBEndian(port)));
    return mDisplay;
}
