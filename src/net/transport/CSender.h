#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "net/transport/CBitStream.h"
#include "net/transport/CContainer.h"
#include "net/transport/CSendingPacket.h"
#include "net/transport/EPacketType.h"
#include "net/transport/IPAddress.h"

class CNetSetting;
class CNetwork;
class CReceiver;
class CTransportClock;

// Queues outgoing records, packs those for one destination into a datagram
// per pass, and resends reliable ones until acknowledged or out of sends,
// when the receiver is told. The quick queue is served first; where both
// locks are taken, quick goes before normal, and neither is held while
// calling the receiver.
class CSender {
public:
    static constexpr int kNormalPool = 20;
    static constexpr int kQuickPool = 10;
    // Answers the wire asks for (acknowledgements, ping answers) are dropped
    // past this many queued records, so a flood cannot grow the queue
    // without end; an unanswered packet is only resent.
    static constexpr int kMaxQueuedAnswers = 1024;

    CSender();
    virtual ~CSender();

    CSender(const CSender&) = delete;
    CSender& operator=(const CSender&) = delete;

    virtual bool Init(const CNetSetting* setting, CNetwork* network, CReceiver* receiver);
    // Null (the default) is the transport ticks; set before Init.
    void SetClock(CTransportClock* clock);

    // Application packets: types 1, 2 and 3 only. The packet id, or 0 when
    // refused.
    unsigned int SendPacket(EPacketType type, bool notifyOnAck, CBitStream* payload, const IPAddress* to);
    void SendPacketAck(unsigned int id, const IPAddress* to);
    void SendPingPacket(const IPAddress* to);
    void SendPingAck(const IPAddress* to);
    void SendPingRegisterPacket(const IPAddress* to);
    void SendPingDeRegisterPacket(const IPAddress* to);

    // id 0 takes a new one. The id, or 0 when nothing was queued.
    unsigned int AddPacketInContainer(EPacketType type, bool notifyOnAck, CBitStream* payload, const IPAddress* to,
                                      unsigned int id);
    void MakeReliablePacket(CReliablePacket* packet, EPacketType type, bool notifyOnAck, unsigned int id,
                            CBitStream* payload, const IPAddress* to);
    void MakeNonReliablePacket(CSendingPacket* packet, EPacketType type, unsigned int id, CBitStream* payload,
                               const IPAddress* to);
    void AddHeaderInBitStream(CBitStream* stream, const IPAddress* to, EPacketType type, unsigned int id);

    // An acknowledgement of `id` from `from`: whether the application asked
    // to hear of it. Only the peer a packet went to can acknowledge it; a
    // null `from` accepts any.
    bool RemovePacketAndCheckNotification(unsigned int id, const IPAddress* from = nullptr);
    // Drops everything queued for `to`.
    void RemovePacket(const IPAddress* to);

    void SendNonReliablePacket(const unsigned char* bytes, int length, const IPAddress* to);

    // One pass unless the sender has its own thread.
    void Process();
    void ProcessSender();
    bool SendQuickReliablePackets();
    void SendPackets();
    bool ImplementLatency();
    bool IsItTimeToSendAgain(unsigned int resendDelay, unsigned int lastSent);

    void endThread();
    static void Thread_func(void* sender);

    // Largest payload a record may carry and still fit a datagram.
    unsigned int GetMaxPayload() const;
    bool IsServer() const { return mIsServer; }
    int GetQueuedCount();

private:
    // The datagram a pass assembles: the room left, where it goes, and how
    // many records it holds.
    struct Assembly {
        long long budget = 0;
        IPAddress to;
        bool chosen = false;
        int records = 0;
    };
    enum class Fit { Elsewhere, Added, Full };
    void BeginDatagram(Assembly* datagram);
    // The first element taken chooses the destination; others for it are
    // appended while they fit.
    Fit AddToDatagram(CSendingPacket* packet, Assembly* datagram);
    void MarkSent(CReliablePacket* packet);
    void FinishDatagram(const Assembly& datagram);
    void NotifyFailure(unsigned int id, const IPAddress& to);
    unsigned int Now() const;
    // A send time never reads as "never sent".
    unsigned int Stamp() const;
    unsigned int NextPacketId();

    IPAddress mServerAddress;
    unsigned short mBoundPort = 0;
    std::atomic<bool> mStopRequested{false};
    std::atomic<bool> mThreadEnded{true};
    unsigned int mMaxDataSize = 0;
    std::thread mThread;
    std::mutex mNormalLock;
    std::mutex mQuickLock;
    bool mThreaded = false;
    unsigned int mLatency = 10;
    unsigned int mLastDatagram = 0;
    unsigned short mRetries = 0;
    unsigned int mResendDelay = 0;
    CReceiver* mReceiver = nullptr;
    CNetwork* mNetwork = nullptr;
    bool mIsServer = false;
    std::atomic<unsigned int> mNextPacketId{0};
    CContainer<CReliablePacket, unsigned int>* mNormalQueue = nullptr;
    CContainer<CReliablePacket, unsigned int>* mQuickQueue = nullptr;
    CBitStream mDatagram;
    CTransportClock* mClock = nullptr;
};

// The datagram budget a packet size leaves: packet sizes below 32 are
// raised to 64, and 32 bytes are kept back.
unsigned int MaxDataSizeFor(unsigned int packetSize);
// The payload that fits one record in a datagram of that budget.
unsigned int MaxPayloadFor(unsigned int maxDataSize);
