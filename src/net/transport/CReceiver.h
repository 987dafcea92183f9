#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "net/transport/CNetwork.h"
#include "net/transport/CPeerHistories.h"
#include "net/transport/CReceiveQueue.h"
#include "net/transport/CReceivedPacket.h"
#include "net/transport/EPacketType.h"
#include "net/transport/IPAddress.h"
#include "net/transport/SpinningMutex.h"

class CNetSetting;
class CPingManager;
class CSender;
class CTransportClock;

// Splits each received datagram into records, answers pings, acknowledges
// reliable records and drops their repeats, and queues for the application
// what it must see, with the local failure notices in front. Owns the ping
// manager. The queue lock is never held while calling the sender.
//
// An application waiting in WaitPacket reads the socket itself, so that a
// datagram for it is handled on its own thread rather than handed over by
// the processing thread (one thread woken instead of two); the answers to
// such a datagram may wait for the application's reply (see
// CSender::EndBatch), until its next call at the latest. While it keeps
// doing so, the processing thread leaves the socket to it (looking again
// every kApplicationTurnMicros), so that a busy application's datagrams
// are not split between two threads contending for the step and queue
// locks. The step lock keeps the handling of datagrams, from either
// thread, to one at a time.
class CReceiver {
public:
    // Delivered reliable packets are remembered for at least the time a
    // peer may resend one (its sends times the resend delay) and this
    // much more, against late wake-ups and transit.
    static constexpr unsigned int kHistorySlackMs = 400;
    // Most blocks of 64 consecutive ids remembered for one peer at a time
    // (4 MB when full): a peer whose deliveries within the horizon take
    // more waits. A sender numbering its packets in turn fills a block per
    // 64, so this holds some 8 million packets a horizon; ids strewn apart
    // hold 128 thousand.
    static constexpr int kHistoryLimit = 1 << 17;
    // Strangers (peers not watched by ping registration) remembered at a
    // time, and their blocks together.
    static constexpr int kMaxStrangerHistories = 64;
    static constexpr int kStrangerEntries = 1 << 17;
    // Records waiting for the application beyond this are dropped unread
    // (reliable ones unacknowledged, so that they come again), so a peer
    // cannot grow the queue while the application is not polling.
    static constexpr int kMaxQueued = 1024;

    CReceiver();
    virtual ~CReceiver();

    CReceiver(const CReceiver&) = delete;
    CReceiver& operator=(const CReceiver&) = delete;

    virtual bool Init(CNetSetting* setting, CNetwork* network, CSender* sender);
    // Null (the default) is the transport ticks; set before Init.
    void SetClock(CTransportClock* clock);

    // One receive step, waiting at most the select timeout for a datagram.
    void Process();
    // One receive step waiting at most `waitMicros` (negative: until a
    // datagram or a wake-up of the socket layer comes).
    void ProcessWaiting(long long waitMicros);
    // Milliseconds until the ping check has something to do;
    // CPingManager::kNothingDue when nobody is watched.
    unsigned int MillisToNextCheck();
    bool GetPacket(CReceivedPacket* out);
    // As GetPacket, waiting up to `waitMillis` for an entry to come.
    bool WaitPacket(CReceivedPacket* out, unsigned int waitMillis);

    void AddSendFailPacket(EPacketType type, unsigned int id, const IPAddress* address);
    void AddPingFailPacket(const IPAddress* address);
    bool RegisterPing(IPAddress* address);
    void DeRegisterPing(IPAddress* address);

    // Remembers `id` as delivered from `address`, as the receiver does.
    void AddInHistory(const IPAddress* address, unsigned int id);
    bool IsInHistory(const IPAddress* address, unsigned int id);
    // How long a delivery is remembered.
    unsigned int GetHistoryHorizon() const { return mHistory ? mHistory->GetHorizon() : 0; }
    void MakeRecievePacket(CReceivedPacket* packet, unsigned int headerEnd);

    CPingManager* GetPingManager() { return mPingManager; }
    int GetQueuedCount();

    // While the application's thread keeps reading the socket, the
    // processing thread leaves it this long at a time.
    static constexpr long long kApplicationTurnMicros = 1000;

private:
    void Step(bool ownWait, long long waitMicros);
    // On the processing thread: whether the application read the socket
    // since this was last asked.
    bool ApplicationReadsSocket();
    // The `count` datagrams of one receive into `buffers`, under the step
    // lock; `holdAnswers` keeps their answers for the application's reply.
    void HandleReceived(CBitStream* buffers, const CNetwork::IncomingDatagram* received, int count, bool holdAnswers);
    // Under the step lock: the `received` bytes of `datagram` from `from`.
    void HandleDatagram(CBitStream& datagram, int received, const IPAddress& from);
    // After a new entry, with the queue lock let go: tells a waiting
    // application, on the socket if `onSocket`, on the condition if it has
    // `waiters`.
    void SignalQueued(bool onSocket, bool waiters);
    void HandleRecord(const IPAddress& from);
    // A reliable record from `from`, not a repeat: delivered and
    // acknowledged unless it must wait (no room in the history, or the
    // sender would drop its acknowledgement), so that its resend is its
    // first delivery.
    void HandleReliable(const IPAddress& from, unsigned int id);
    // Whether the sender takes one more acknowledgement to `from` beside
    // those held.
    bool HasAnswerRoom(const IPAddress& from);
    unsigned int Now() const;
    // Acknowledgements to send and those received, each kept for a run of
    // records of one datagram and handed to the sender together.
    void FlushAcknowledgements(const IPAddress& from);
    // An entry `fill` writes, queued under the queue lock; false when the
    // queue is full (`bounded`) or memory is out.
    template <typename Fill>
    bool Deliver(Fill fill, bool bounded = true);
    // The current record, after its header.
    bool DeliverCurrent();
    void QueueNotice(EPacketType type, unsigned int id, const IPAddress* address);
    // Under the queue lock.
    bool TakeOldest(CReceivedPacket* out);

    CPingManager* mPingManager = nullptr;
    CNetwork* mNetwork = nullptr;
    CReceivedPacket mCurrentRecord;
    CBitStream mDatagrams[CNetwork::kMostReceived];
    // Where WaitPacket receives, beside the processing thread's buffers.
    CBitStream mApplicationDatagrams[CNetwork::kMostReceived];
    std::mutex mStepLock;
    // Taken by the one WaitPacket that waits on the socket.
    std::mutex mApplicationWaitLock;
    // Receives of the application's own on the socket, counted by that
    // WaitPacket; and the count the processing thread saw last.
    std::atomic<unsigned int> mApplicationReads{0};
    unsigned int mApplicationReadsSeen = 0;
    // Under the queue lock: that wait is on, and no entry has ended it yet.
    bool mApplicationWaiting = false;
    bool mIsServer = false;
    // A processing thread runs: it sends held answers in time, and sleeps in
    // the socket layer, to be woken when there is more to do.
    bool mProcessingThread = false;
    CSender* mSender = nullptr;
    // Held for a record's copy at most, by the thread that receives and
    // the one that takes: it spins rather than sleeps.
    SpinningMutex mQueueLock;
    std::condition_variable_any mQueueSignal;  // an entry was queued
    int mQueueWaiters = 0;                     // on mQueueSignal, under the queue lock
    // Under the step lock; at most kMostAcksHeld each.
    static constexpr std::size_t kMostAcksHeld = 64;
    std::vector<unsigned int> mAcksToSend;
    std::vector<unsigned int> mAcksReceived;
    // Under the step lock: what the sender had room for when last asked,
    // less the acknowledgements held since; -1 when not known.
    int mAnswerRoom = -1;
    // Under the step lock: this datagram had the sender make room once.
    bool mMadeRoom = false;
    // Under the step lock: the datagram's source is registered for pings.
    bool mFromRegistered = false;
    CReceiveQueue* mReceivedQueue = nullptr;
    std::unique_ptr<CPeerHistories> mHistory;
    CTransportClock* mClock = nullptr;
};
