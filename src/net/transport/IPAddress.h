#pragma once

class CBitStream;

// An IPv4 peer. Both fields are kept in network byte order, as the socket
// calls take them, so host 0 means "no address".
class IPAddress {
public:
    IPAddress() : host(0), port(0) {}

    // Dotted-decimal text only; anything else is refused with a log line and
    // leaves the address as it was.
    bool Set(const char* text, unsigned short port);

    bool operator==(const IPAddress& other) const { return host == other.host && port == other.port; }
    bool operator!=(const IPAddress& other) const { return !(*this == other); }

    // The octets in dotted order, then the port's high and low byte.
    bool PackThis(CBitStream* stream) const;
    bool UnpackThis(CBitStream* stream);

    // "[a.b.c.d,port]" in a buffer shared by every address of the calling
    // thread and overwritten by the next call.
    const char* GetString() const;
    // Host and port as one number, for tables of peers.
    unsigned long long GetKey() const { return static_cast<unsigned long long>(host) << 16 | port; }

    unsigned int host;
    unsigned short port;

private:
    static thread_local char mDisplay[32];
};
