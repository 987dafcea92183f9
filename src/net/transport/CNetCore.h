#pragma once

#include <atomic>
#include <thread>

#include "net/transport/CReceivedPacket.h"
#include "net/transport/EPacketType.h"
#include "net/transport/IPAddress.h"

class CBitStream;
class CNetSetting;
class CNetwork;
class CReceiver;
class CSender;
class CTransportClock;

// The transport's entry for the application: starts the socket layer, the
// sender and the receiver, runs the processing thread when asked to, and
// offers push, poll, ping registration and cancelling. The application-side
// calls are safe while the transport's threads run; Init and Close are not.
class CNetCore {
public:
    CNetCore() = default;
    virtual ~CNetCore();

    CNetCore(const CNetCore&) = delete;
    CNetCore& operator=(const CNetCore&) = delete;

    virtual bool Init(CNetSetting* setting);
    void Close();
    // Null (the default) is the transport ticks; set before Init.
    void SetClock(CTransportClock* clock) { mClock = clock; }

    // Null `to` is the server. The packet id, or 0 when refused.
    unsigned int PushPacket(EPacketType type, bool notifyOnAck, CBitStream* payload, const IPAddress* to);
    bool PollPacket(CReceivedPacket* out);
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

private:
    bool Started(bool log) const;
    void LogBanner(const CNetSetting& setting) const;

    unsigned short mSendingPort = 0;
    unsigned int mMaxPayload = 0;
    std::thread mThread;
    IPAddress mServerAddress;
    CSender* mSender = nullptr;
    CReceiver* mReceiver = nullptr;
    CNetwork* mNetwork = nullptr;
    CTransportClock* mClock = nullptr;
    // Per core rather than per process, so that a client and a server core
    // can share a process without stopping each other's thread.
    std::atomic<bool> mStopThread{false};
    std::atomic<bool> mThreadEnd{true};
};
