#pragma once

#include <atomic>

#include "net/transport/CNetSetting.h"
#include "net/transport/IPAddress.h"

// Opens an IPv4 UDP socket bound to `port` (host order) on `host` (network
// order; 0 is every local address): the descriptor, or a negative value
// with a log line.
int Create_Socket(short port, unsigned int host = 0);

// The one UDP socket of a transport core. Send and Listen may run at the same
// time on two threads; datagram sockets need no lock for that. Beside the
// socket it keeps a wake-up descriptor, so that a thread waiting for a
// datagram can be called back early (a push to send, a stop).
//
// The application's thread may wait on the socket too (ListenAsApplication)
// with a wake-up of its own. While it does, a datagram wakes it alone, not
// the processing thread as well: both wait exclusively, and the
// application's wait comes first in the socket's queue of waiters. So the
// datagram is read where it is wanted, without a handover between threads.
class CNetwork {
public:
    // Every receive takes at most this many bytes, whatever the packet size.
    static constexpr int kReceiveBytes = 4096;

    // Most datagrams one receive takes.
    static constexpr int kMostReceived = 8;

    struct OutgoingDatagram {
        const void* data = nullptr;
        int length = 0;
        IPAddress to;
    };
    // `data` holds kReceiveBytes bytes; the receive writes length and sender.
    struct IncomingDatagram {
        void* data = nullptr;
        int length = 0;
        IPAddress from;
    };

    CNetwork() = default;
    virtual ~CNetwork();

    CNetwork(const CNetwork&) = delete;
    CNetwork& operator=(const CNetwork&) = delete;

    // Binds the first free port of the setting's range and writes it into the
    // setting's bound port.
    virtual bool Init(CNetSetting& setting);
    // One datagram to `to`; a failure is logged and the datagram lost.
    virtual void Send(const void* data, int length, const IPAddress* to);
    // Several, in order, in one system call where the system has one for
    // it; each failure is logged and that datagram lost.
    virtual void SendMany(const OutgoingDatagram* datagrams, int count);
    // Waits at most the select timeout for one datagram into `buffer`, which
    // holds kReceiveBytes bytes: its length, or 0 when none came.
    int Listen(void* buffer, IPAddress* from);
    // As Listen, waiting at most `waitMicros` (negative: until something
    // comes); a Wake ends the wait early with 0.
    int ListenFor(void* buffer, IPAddress* from, long long waitMicros);
    // As ListenFor, taking as many of the datagrams waiting as `most`
    // buffers hold, in one system call where the system has one: how many
    // came. ListenMany waits at most the select timeout.
    virtual int ListenForMany(IncomingDatagram* datagrams, int most, long long waitMicros);
    int ListenMany(IncomingDatagram* datagrams, int most);
    // Ends a ListenFor waiting now, or makes the next one return at once.
    // Safe from any thread while the socket layer is open.
    virtual void Wake();
    // As ListenForMany, for the application's thread; ended by
    // WakeApplication. One thread at a time.
    int ListenManyAsApplication(IncomingDatagram* datagrams, int most, long long waitMicros);
    void WakeApplication();
    // Makes the next ListenFor wake within `micros` (one wait, however
    // often called before it ends), for answers held back that must not
    // wait longer. Safe from any thread while the socket layer is open.
    void WakeWithin(long long micros);
    // Whether ListenAsApplication can be used: an open real socket.
    bool HasApplicationWait() const { return mApplicationPoll >= 0; }
    // As ListenFor, leaving the socket to the application's wait: ended
    // only by a Wake, WakeWithin's timer or `waitMicros` passing.
    void WaitWithoutSocket(long long waitMicros);
    virtual void Close();

    int GetSocket() const { return mSocket; }
    const IPAddress& GetServerAddress() const { return mServerAddress; }

private:
    unsigned int mSelectTimeOut = 0;
    IPAddress mServerAddress;
    // One wait, then the datagrams waiting: how many.
    int WaitAndReceive(int poll, int wake, IncomingDatagram* datagrams, int most, long long waitMicros);
    int ReceiveWaiting(IncomingDatagram* datagrams, int most);
    // One wait on `poll`, reading the wake-ups that ended it: whether the
    // socket is readable.
    bool Awaken(int poll, int wake, long long waitMicros);
    // Each wait's set: the socket (exclusively) and its wake-up.
    static int OpenPoll(int socket, int wake);

    int mSocket = -1;
    int mWakeFd = -1;
    int mPoll = -1;
    int mApplicationWakeFd = -1;
    int mApplicationPoll = -1;
    // The processing thread's wake-up and timer without the socket.
    int mWakePoll = -1;
    // Joined to the processing thread's set: WakeWithin's timer, and
    // whether it is set and not run out yet.
    int mTimerFd = -1;
    std::atomic<bool> mTimerSet{false};
};
