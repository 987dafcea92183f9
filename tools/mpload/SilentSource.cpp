#include "SilentSource.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "JOXExtensions/NetworkClient/CPacket.h"
#include "net/transport/CBitStream.h"
#include "net/transport/EPacketType.h"

SilentSource::~SilentSource() {
    if (mSocket >= 0) ::close(mSocket);
}

bool SilentSource::Open(const std::string& host) {
    IPAddress address;
    if (!address.Set(host.c_str(), 0)) return false;
    mSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (mSocket < 0) return false;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = address.host;
    return ::bind(mSocket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

bool SilentSource::Send(CPacket& packet, const IPAddress& to) {
    CBitStream payload;
    packet.mAppID = 21;
    if (mSocket < 0 || !packet.PackThis(&payload)) return false;
    const unsigned payloadBytes = payload.GetBytePosition();
    CBitStream datagram;
    datagram.Write(1);  // one record
    datagram.Write(kTransportHeaderBytes + payloadBytes);
    datagram.Write(static_cast<int>(PACKET_TYPE_RELIABLE));
    datagram.Write(mNextId++);
    datagram.Write(payloadBytes, payload.GetByteBuffer().GetBuffer());
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_addr.s_addr = to.host;
    remote.sin_port = to.port;
    const ssize_t sent = ::sendto(mSocket, datagram.GetByteBuffer().GetBuffer(), datagram.GetBytePosition(), 0,
                                  reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
    return sent == static_cast<ssize_t>(datagram.GetBytePosition());
}
