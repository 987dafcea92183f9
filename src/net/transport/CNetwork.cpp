#include "net/transport/CNetwork.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "net/transport/SDLNet.h"

namespace {

constexpr const char* kTag = "CNetwork";

void Log(const char* format) { engine::logPrint(engine::LogPriority::Warn, kTag, "%s", format); }

// A wait of `waitMicros` (negative: no end) on an epoll set.
int WaitOn(int poll, epoll_event* events, int most, long long waitMicros) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 35))
    // In microseconds, as the select timeout is given. A C library that has
    // the call may still run on a kernel (or an emulator) that lacks it.
    static std::atomic<bool> microsecondWaits{true};
    if (microsecondWaits.load(std::memory_order_relaxed)) {
        timespec timeout{};
        timeout.tv_sec = waitMicros > 0 ? waitMicros / 1000000 : 0;
        timeout.tv_nsec = waitMicros > 0 ? static_cast<long>(waitMicros % 1000000) * 1000 : 0;
        const int ready = ::epoll_pwait2(poll, events, most, waitMicros < 0 ? nullptr : &timeout, nullptr);
        if (ready >= 0 || errno != ENOSYS) return ready;
        microsecondWaits.store(false, std::memory_order_relaxed);
        Log("epoll_pwait2 is not available; waits are whole milliseconds");
    }
#endif
    // Whole milliseconds only: a wait is rounded up rather than cut to none.
    const long long millis = waitMicros < 0 ? -1 : (waitMicros + 999) / 1000;
    return ::epoll_wait(poll, events, most, static_cast<int>(millis));
}

// Nothing of an earlier receive is left behind the datagram.
void Received(CNetwork::IncomingDatagram* datagram, int length, const sockaddr_in& sender) {
    std::memset(static_cast<unsigned char*>(datagram->data) + length, 0,
                static_cast<size_t>(CNetwork::kReceiveBytes - length));
    datagram->length = length;
    datagram->from.host = sender.sin_addr.s_addr;
    datagram->from.port = sender.sin_port;
}

}  // namespace

int Create_Socket(short port, unsigned int host) {
    const int sock = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (sock < 0) {
        Log("socket: FAIL");
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = host != 0 ? host : htonl(INADDR_ANY);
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
        const int sock = Create_Socket(static_cast<short>(port), setting.mBindHost);
        if (sock < 0) continue;
        mSocket = sock;
        setting.mPort = static_cast<unsigned short>(port);
        break;
    }
    // A server that many peers answer at once needs room for their bursts;
    // the system caps what it grants.
    const int bufferBytes = static_cast<int>(setting.mReceiveBufferBytes);
    if (mSocket >= 0 && bufferBytes > 0 &&
        ::setsockopt(mSocket, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes) != 0)
        engine::logPrint(engine::LogPriority::Warn, kTag, "receive buffer of %d bytes refused, errno=%d", bufferBytes,
                         errno);
    if (setting.mPort == 0) {
        // Port 0 binds an ephemeral port, which nobody could be told of.
        Close();
        Log("Invalid port given to listen to\n");
        return false;
    }
    mWakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    mApplicationWakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // The application's set first: exclusive waiters are woken in the
    // order their sets were joined to the socket.
    mApplicationPoll = OpenPoll(mSocket, mApplicationWakeFd);
    mPoll = OpenPoll(mSocket, mWakeFd);
    mTimerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    mWakePoll = ::epoll_create1(EPOLL_CLOEXEC);
    epoll_event timer{};
    timer.events = EPOLLIN;
    timer.data.fd = mTimerFd;
    epoll_event woken{};
    woken.events = EPOLLIN;
    woken.data.fd = mWakeFd;
    if (mWakeFd < 0 || mApplicationWakeFd < 0 || mApplicationPoll < 0 || mPoll < 0 || mTimerFd < 0 || mWakePoll < 0 ||
        ::epoll_ctl(mPoll, EPOLL_CTL_ADD, mTimerFd, &timer) < 0 ||
        ::epoll_ctl(mWakePoll, EPOLL_CTL_ADD, mTimerFd, &timer) < 0 ||
        ::epoll_ctl(mWakePoll, EPOLL_CTL_ADD, mWakeFd, &woken) < 0) {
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

void CNetwork::SendMany(const OutgoingDatagram* datagrams, int count) {
#if defined(__linux__)
    // Checked once per process: an emulator may lack the call.
    static std::atomic<bool> batched{true};
    constexpr int kBatch = 16;
    while (count > 1 && batched.load(std::memory_order_relaxed)) {
        const int batch = count < kBatch ? count : kBatch;
        mmsghdr messages[kBatch];
        iovec parts[kBatch];
        sockaddr_in addresses[kBatch];
        for (int i = 0; i < batch; ++i) {
            addresses[i] = sockaddr_in{};
            addresses[i].sin_family = AF_INET;
            addresses[i].sin_addr.s_addr = datagrams[i].to.host;
            addresses[i].sin_port = datagrams[i].to.port;
            parts[i].iov_base = const_cast<void*>(datagrams[i].data);
            parts[i].iov_len = static_cast<size_t>(datagrams[i].length > 0 ? datagrams[i].length : 0);
            messages[i] = mmsghdr{};
            messages[i].msg_hdr.msg_name = &addresses[i];
            messages[i].msg_hdr.msg_namelen = sizeof addresses[i];
            messages[i].msg_hdr.msg_iov = &parts[i];
            messages[i].msg_hdr.msg_iovlen = 1;
        }
        const int sent = ::sendmmsg(mSocket, messages, static_cast<unsigned>(batch), 0);
        if (sent < 0 && errno == ENOSYS) {
            batched.store(false, std::memory_order_relaxed);
            break;
        }
        // A failure is the first unsent datagram's: it is lost, the rest go on.
        if (sent < 0) engine::logPrint(engine::LogPriority::Warn, kTag, "\nSENDTO ERROR..errno=%d :\n", errno);
        const int done = sent > 0 ? sent : 1;
        datagrams += done;
        count -= done;
    }
#endif
    for (int i = 0; i < count; ++i) Send(datagrams[i].data, datagrams[i].length, &datagrams[i].to);
}

int CNetwork::Listen(void* buffer, IPAddress* from) { return ListenFor(buffer, from, mSelectTimeOut); }

int CNetwork::ListenMany(IncomingDatagram* datagrams, int most) {
    return ListenForMany(datagrams, most, mSelectTimeOut);
}

int CNetwork::ListenFor(void* buffer, IPAddress* from, long long waitMicros) {
    IncomingDatagram datagram;
    datagram.data = buffer;
    if (!buffer || ListenForMany(&datagram, 1, waitMicros) < 1) return 0;
    if (from) *from = datagram.from;
    return datagram.length;
}

int CNetwork::OpenPoll(int socket, int wake) {
    if (socket < 0 || wake < 0) return -1;
    const int poll = ::epoll_create1(EPOLL_CLOEXEC);
    if (poll < 0) return -1;
    epoll_event datagram{};
    datagram.events = EPOLLIN | EPOLLEXCLUSIVE;
    datagram.data.fd = socket;
    epoll_event woken{};
    woken.events = EPOLLIN;
    woken.data.fd = wake;
    // A kernel without exclusive waits wakes both waiters: slower, still right.
    bool joined = ::epoll_ctl(poll, EPOLL_CTL_ADD, socket, &datagram) == 0;
    if (!joined) {
        datagram.events = EPOLLIN;
        joined = ::epoll_ctl(poll, EPOLL_CTL_ADD, socket, &datagram) == 0;
    }
    if (!joined || ::epoll_ctl(poll, EPOLL_CTL_ADD, wake, &woken) < 0) {
        ::close(poll);
        return -1;
    }
    return poll;
}

int CNetwork::ListenForMany(IncomingDatagram* datagrams, int most, long long waitMicros) {
    return WaitAndReceive(mPoll, mWakeFd, datagrams, most, waitMicros);
}

int CNetwork::ListenManyAsApplication(IncomingDatagram* datagrams, int most, long long waitMicros) {
    return WaitAndReceive(mApplicationPoll, mApplicationWakeFd, datagrams, most, waitMicros);
}

void CNetwork::WaitWithoutSocket(long long waitMicros) {
    if (mWakePoll >= 0 && waitMicros != 0) Awaken(mWakePoll, mWakeFd, waitMicros);
}

int CNetwork::WaitAndReceive(int poll, int wake, IncomingDatagram* datagrams, int most, long long waitMicros) {
    if (!datagrams || most < 1 || mSocket < 0 || poll < 0) return 0;
    // No wait: what is waiting, in one system call. A wake-up left unread
    // ends the next wait that waits.
    if (waitMicros == 0) return ReceiveWaiting(datagrams, most);
    return Awaken(poll, wake, waitMicros) ? ReceiveWaiting(datagrams, most) : 0;
}

bool CNetwork::Awaken(int poll, int wake, long long waitMicros) {
    epoll_event events[3];
    const int ready = WaitOn(poll, events, 3, waitMicros);
    bool readable = false;
    for (int i = 0; i < ready; ++i) {
        if (events[i].data.fd == wake) {
            eventfd_t calls = 0;
            ::eventfd_read(wake, &calls);
        } else if (events[i].data.fd == mTimerFd) {
            uint64_t expiries = 0;
            if (::read(mTimerFd, &expiries, sizeof expiries) < 0) expiries = 0;
            mTimerSet.store(false);
        } else {
            readable = true;
        }
    }
    return readable;
}

// Never waits: the other waiter may have taken what woke this one.
int CNetwork::ReceiveWaiting(IncomingDatagram* datagrams, int most) {
    for (int i = 0; i < most; ++i)
        if (!datagrams[i].data) return 0;
    sockaddr_in senders[kMostReceived]{};
#if defined(__linux__)
    // Checked once per process, as for sending.
    static std::atomic<bool> batched{true};
    if (most > 1 && batched.load(std::memory_order_relaxed)) {
        const int batch = most < kMostReceived ? most : kMostReceived;
        mmsghdr messages[kMostReceived];
        iovec parts[kMostReceived];
        for (int i = 0; i < batch; ++i) {
            parts[i].iov_base = datagrams[i].data;
            parts[i].iov_len = kReceiveBytes;
            messages[i] = mmsghdr{};
            messages[i].msg_hdr.msg_name = &senders[i];
            messages[i].msg_hdr.msg_namelen = sizeof senders[i];
            messages[i].msg_hdr.msg_iov = &parts[i];
            messages[i].msg_hdr.msg_iovlen = 1;
        }
        const int received = ::recvmmsg(mSocket, messages, static_cast<unsigned>(batch), MSG_DONTWAIT, nullptr);
        if (received >= 0 || errno != ENOSYS) {
            for (int i = 0; i < received; ++i)
                Received(&datagrams[i], static_cast<int>(messages[i].msg_len), senders[i]);
            return received > 0 ? received : 0;
        }
        batched.store(false, std::memory_order_relaxed);
    }
#endif
    socklen_t senderSize = sizeof senders[0];
    const ssize_t received = ::recvfrom(mSocket, datagrams[0].data, kReceiveBytes, MSG_DONTWAIT,
                                        reinterpret_cast<sockaddr*>(&senders[0]), &senderSize);
    if (received < 0) return 0;
    Received(&datagrams[0], static_cast<int>(received), senders[0]);
    return 1;
}

void CNetwork::Wake() {
    if (mWakeFd >= 0) ::eventfd_write(mWakeFd, 1);
}

void CNetwork::WakeApplication() {
    if (mApplicationWakeFd >= 0) ::eventfd_write(mApplicationWakeFd, 1);
}

// A timer already set runs out no later than a new one would, so only the
// first call of a spell sets it: one system call, not one per call.
void CNetwork::WakeWithin(long long micros) {
    if (mTimerFd < 0 || mTimerSet.exchange(true)) return;
    itimerspec expiry{};
    expiry.it_value.tv_sec = static_cast<time_t>(micros / 1000000);
    expiry.it_value.tv_nsec = static_cast<long>(micros % 1000000) * 1000 + 1;
    if (::timerfd_settime(mTimerFd, 0, &expiry, nullptr) < 0) {
        mTimerSet.store(false);
        Wake();
    }
}

void CNetwork::Close() {
    mTimerSet.store(false);
    for (int* descriptor :
         {&mPoll, &mApplicationPoll, &mWakePoll, &mSocket, &mWakeFd, &mApplicationWakeFd, &mTimerFd}) {
        if (*descriptor >= 0) ::close(*descriptor);
        *descriptor = -1;
    }
}
