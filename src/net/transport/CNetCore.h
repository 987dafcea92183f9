#pragma once

#include <atomic>
#include <thread>

#include "net/transport/CReceivedPacket.h"
#include "net/transport/CTransportClock.h"
#include "net/transport/EPacketType.h"
#include "net/transport/IPAddress.h"

class CBitStream;
class CNetSetting;
class CNetwork;
class CReceiver;
class CSender;

// The transport's entry for the application: starts the socket layer, the
// sender and the receiver, runs the processing thread when asked to, and
// offers push, poll, ping registration and cancelling. The application-side
// calls are safe while the transport's threads run; Init and Close are not.
// Several cores may run in one process: each has its own clock, started by
// its own Init.
//
// The processing thread sleeps in the socket layer until a datagram comes,
// the next ping check or (when the sender has no thread) the next send or
// resend is due, answers held for the application's reply must go (see
// CSender::EndBatch), or a push wakes it; it does not spin.
class CNetCore {
public:
    CNetCore() = default;
    virtual ~CNetCore();

    CNetCore(const CNetCore&) = delete;
    CNetCore& operator=(const CNetCore&) = delete;

    virtual bool Init(CNetSetting* setting);
    void Close();
    // Null (the default) is the core's own ticks clock; set before Init.
    void SetClock(CTransportClock* clock) { mClock = clock; }
    const CTransportClock* GetClock() const { return mClock ? mClock : &mOwnClock; }

    // Null `to` is the server. The packet id, or 0 when refused: before
    // Init, a payload over GetMaxPayload(), no destination, a type other
    // than 1 to 3, or the send queue full (CSender::kMaxQueuedPackets
    // packets waiting to be sent or acknowledged; push again later).
    unsigned int PushPacket(EPacketType type, bool notifyOnAck, CBitStream* payload, const IPAddress* to);
    bool PollPacket(CReceivedPacket* out);
    // As PollPacket, but waits up to `waitMillis` for a packet to come, for
    // applications that have nothing else to do meanwhile. The wait reads
    // the socket on the calling thread. Without a processing thread it is
    // the core's step too: it answers, sends and resends while it waits,
    // sleeping in the socket layer until a datagram comes or something
    // falls due.
    bool WaitPacket(CReceivedPacket* out, unsigned int waitMillis);
    bool RegisterPing(IPAddress* peer);
    void DeRegisterPing(IPAddress* peer);
    void CancelSendingTo(IPAddress* peer);

    // One step unless the processing thread runs.
    void Process();
    void ProcessNetCore();

    unsigned short GetSendingPort() const { return mSendingPort; }
    IPAddress* GetServerAddress() { return &mServerAddress; }
    unsigned int GetMaxPayload() const { return mMaxPayload; }
    bool IsStarted() const { return mReceiver != nullptr; }

    static void Thread_func(void* core);

    // Packet sizes above this are cut to it at Init: no receive takes more.
    static constexpr unsigned int kLargestPacketSize = 4096;

private:
    bool Started(bool log) const;
    // WaitPacket without a processing thread.
    bool StepUntilPacket(CReceivedPacket* out, unsigned int waitMillis);
    // Microseconds the core may sleep before its next step, at most
    // `longest`.
    long long MicrosToNextStep(long long longest) const;
    void LogBanner(const CNetSetting& setting) const;

    unsigned short mSendingPort = 0;
    unsigned int mMaxPayload = 0;
    std::thread mThread;
    IPAddress mServerAddress;
    CSender* mSender = nullptr;
    CReceiver* mReceiver = nullptr;
    CNetwork* mNetwork = nullptr;
    CTransportClock* mClock = nullptr;
    CTransportClock mOwnClock;
    // Per core rather than per process, so that a client and a server core
    // can share a process without stopping each other's thread.
    std::atomic<bool> mStopThread{false};
    std::atomic<bool> mThreadEnd{true};
};
