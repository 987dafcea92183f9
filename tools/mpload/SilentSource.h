#pragma once

#include <string>

#include "net/transport/IPAddress.h"

class CPacket;

// A sender on a socket of its own that never reads what comes back: no
// acknowledgement, no ping answer, as a broken seat or a stranger on the
// cabin network. Its datagrams are framed by hand as the transport frames
// them: one reliable record each.
class SilentSource {
public:
    SilentSource() = default;
    virtual ~SilentSource();
    SilentSource(const SilentSource&) = delete;
    SilentSource& operator=(const SilentSource&) = delete;

    // Binds `host` (dotted), any port.
    bool Open(const std::string& host);
    bool Send(CPacket& packet, const IPAddress& to);

private:
    int mSocket = -1;
    unsigned mNextId = 1;
};
