#include "net/transport/CNetwork.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "net/transport/SDLNet.h"

namespace {

constexpr const char* kTag = "CNetwork";

void Log(const char* format) { engine::logPrint(engine::LogPriority::Warn, kTag, "%s", format); }

}  // namespace

int Create_Socket(short port) {
    const int sock = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (sock < 0) {
        Log("socket: FAIL");
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<unsigned short>(port));
    if (::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        Log("bind: FAIL..Exiting.. ");
        ::close(sock);
        return -1;
    }
    engine::logPrint(engine::LogPriority::Info, kTag, "udp bind success..sockid=%d\n", sock);
    return sock;
}

CNetwork::~CNetwork() { Close(); }

bool CNetwork::Init(CNetSetting& setting) {
    Close();
    mSelectTimeOut = setting.mSelectTimeOut;
    if (SDLNet_Init() < 0) {
        Log("SDLNet_Init failed:\n");
        return false;
    }
    setting.mPort = 0;
    const int high = setting.mPorts.GetHigh();
    for (int port = setting.mPorts.GetLow(); port <= high; ++port) {
        const int sock = Create_Socket(static_cast<short>(port));
        if (sock < 0) continue;
        mSocket = sock;
        setting.mPort = static_cast<unsigned short>(port);
        break;
    }
    if (setting.mPort == 0) {
        // Port 0 binds an ephemeral port, which nobody could be told of.
        Close();
        Log("Invalid port given to listen to\n");
        return false;
    }
    mWakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (mWakeFd < 0) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "no wake-up descriptor, errno=%d", errno);
        Close();
        return false;
    }
    mServerAddress = setting.mServerAddress.host != 0 ? setting.mServerAddress : IPAddress();
    return true;
}

void CNetwork::Send(const void* data, int length, const IPAddress* to) {
    if (!to) {
        Log("Invalid address given to send data\n");
        return;
    }
    if (length < 0 || (!data && length > 0)) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "no datagram of %d bytes sent", length);
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = to->host;
    address.sin_port = to->port;
    if (::sendto(mSocket, data, static_cast<size_t>(length), 0, reinterpret_cast<const sockaddr*>(&address),
                 sizeof address) < 0)
        engine::logPrint(engine::LogPriority::Warn, kTag, "\nSENDTO ERROR..errno=%d :\n", errno);
}

int CNetwork::Listen(void* buffer, IPAddress* from) { return ListenFor(buffer, from, mSelectTimeOut); }

int CNetwork::ListenFor(void* buffer, IPAddress* from, long long waitMicros) {
    if (!buffer || mSocket < 0) return 0;
    // ppoll rather than select: no descriptor limit, and the wait is still
    // given in microseconds.
    pollfd waits[2] = {};
    waits[0].fd = mSocket;
    waits[0].events = POLLIN;
    waits[1].fd = mWakeFd;
    waits[1].events = POLLIN;
    timespec timeout{};
    timeout.tv_sec = waitMicros > 0 ? waitMicros / 1000000 : 0;
    timeout.tv_nsec = waitMicros > 0 ? static_cast<long>(waitMicros % 1000000) * 1000 : 0;
    const int ready = ::ppoll(waits, mWakeFd >= 0 ? 2 : 1, waitMicros < 0 ? nullptr : &timeout, nullptr);
    if (ready <= 0) return 0;
    if (waits[1].revents & POLLIN) {
        eventfd_t calls = 0;
        ::eventfd_read(mWakeFd, &calls);
    }
    if (!(waits[0].revents & POLLIN)) return 0;

    std::memset(buffer, 0, kReceiveBytes);
    sockaddr_in sender{};
    socklen_t senderSize = sizeof sender;
    const ssize_t received = ::recvfrom(mSocket, buffer, kReceiveBytes, MSG_DONTWAIT,
                                        reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (received < 0) return 0;
    if (from) {
        from->host = sender.sin_addr.s_addr;
        from->port = sender.sin_port;
    }
    return static_cast<int>(received);
}

void CNetwork::Wake() {
    if (mWakeFd >= 0) ::eventfd_write(mWakeFd, 1);
}

void CNetwork::Close() {
    if (mSocket >= 0) ::close(mSocket);
    mSocket = -1;
    if (mWakeFd >= 0) ::close(mWakeFd);
    mWakeFd = -1;
}
