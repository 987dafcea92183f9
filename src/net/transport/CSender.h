#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "net/transport/CBitStream.h"
#include "net/transport/CSendQueue.h"
#include "net/transport/CSendingPacket.h"
#include "net/transport/EPacketType.h"
#include "net/transport/IPAddress.h"
#include "net/transport/SpinningMutex.h"

class CNetSetting;
class CNetwork;
class CReceiver;
class CTransportClock;

// Queues outgoing records, packs those for one destination into a datagram,
// and resends reliable ones until acknowledged or out of sends, when the
// receiver is told. Each destination has a latency gate of its own: a pass
// sends one datagram to each destination with due records whose gate is
// open (with no gate, as many as its due records fill), so that no peer
// gets more than one datagram per latency period and no peer's traffic
// takes another's openings. An optional pacing limits the datagrams a
// second to all destinations together. The quick queue is served first. A
// record is queued under the intake lock alone, and a pass or an
// acknowledgement works under the queue lock, admitting what was queued
// meanwhile (see CSendQueue): a push never waits for either. Where both
// are taken, the queue lock goes first. The sender never calls the
// receiver or the socket layer with either held.
//
// The sending thread sleeps until the next pass has something to do (a
// gate opening on a due record, a resend falling due) or until a record is
// queued; it is only woken when it sleeps, and not at all while it sleeps
// until the gate of its one destination opens, which sends the new record
// too (a record to another destination then waits one period at most). While
// nothing waits for an acknowledgement, the thread that queues a record
// runs the pass itself, so that a lone exchange goes out at once; under
// load the sending thread runs the passes, and each one takes every record
// queued meanwhile. The pass lock keeps to one pass at a time. Without a
// thread of its own, a queued record wakes the socket layer's wait instead,
// where the core's processing thread sleeps; without that thread either,
// the application's next step sends it, and nothing is woken.
class CSender {
public:
    static constexpr int kNormalPool = 20;
    static constexpr int kQuickPool = 10;
    // Answers the wire asks for (acknowledgements, ping answers) are dropped
    // past this many queued for one peer, so a flood from one peer neither
    // grows the queue without end nor crowds out the answers to the others;
    // an unanswered packet is only resent.
    static constexpr int kMaxQueuedAnswers = 256;
    // And past this many for all peers together, against many senders.
    static constexpr int kMaxQueuedAnswersInAll = 16 * kMaxQueuedAnswers;
    // Application packets waiting to be sent or acknowledged; SendPacket
    // refuses more (returns 0), so a caller that outpaces the wire sees it.
    static constexpr int kMaxQueuedPackets = 1024;
    // What MillisToNextPass says when nothing is queued.
    static constexpr unsigned int kNothingDue = 0xFFFFFFFFu;

    CSender();
    virtual ~CSender();

    CSender(const CSender&) = delete;
    CSender& operator=(const CSender&) = delete;

    virtual bool Init(const CNetSetting* setting, CNetwork* network, CReceiver* receiver);
    // Null (the default) is the transport ticks; set before Init.
    void SetClock(CTransportClock* clock);
    const CTransportClock* GetClock() const;

    // Application packets: types 1, 2 and 3 only. The packet id, or 0 when
    // refused: another type, or kMaxQueuedPackets already waiting.
    unsigned int SendPacket(EPacketType type, bool notifyOnAck, CBitStream* payload, const IPAddress* to);
    void SendPacketAck(unsigned int id, const IPAddress* to);
    // The acknowledgements of `count` records from one datagram of `to`,
    // queued together.
    void SendPacketAcks(const unsigned int* ids, int count, const IPAddress* to);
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
    // The same for `count` acknowledgements from one datagram, under one
    // hold of the queue lock: notify[i] for ids[i].
    void RemovePacketsAndCheckNotification(const unsigned int* ids, int count, const IPAddress* from, bool* notify);
    // How many more answers to `to` would be queued now (see
    // kMaxQueuedAnswers).
    int GetAnswerRoom(const IPAddress& to);
    // Drops everything queued for `to`.
    void RemovePacket(const IPAddress* to);

    void SendNonReliablePacket(const unsigned char* bytes, int length, const IPAddress* to);

    // One pass unless the sender has its own thread.
    void Process();
    // A pass now on the calling thread (or, while one runs elsewhere, that
    // one asked to look again): for a receive whose answers outgrow
    // kMaxQueuedAnswers, so that those queued leave and make room.
    void PassNow();
    // One pass: whether a datagram left.
    bool ProcessSender();
    bool SendQuickReliablePackets();
    bool SendPackets();
    // Whether the latency gate of `to` is open.
    bool ImplementLatency(const IPAddress& to);
    bool IsItTimeToSendAgain(unsigned int resendDelay, unsigned int lastSent);
    // Milliseconds until a pass would send or give up on something: the
    // first time a record is due and its destination's gate open (and the
    // pacing allows a datagram), kNothingDue when nothing is queued.
    unsigned int MillisToNextPass();

    void endThread();
    static void Thread_func(void* sender);

    // Records the calling thread queues until the matching EndBatch wait for
    // its end (the answers to a datagram): one call of the sending thread,
    // or without a gate one pass here, rather than one each. Without a gate
    // and with `holdForReply` (the application's own thread received the
    // datagram, and a processing thread serves the socket layer's wake-up
    // timer), the answers wait instead for that thread's next push, whose
    // datagram they join, or its next call for a packet, or at most
    // kAnswerHoldMicros, whichever comes first.
    void BeginBatch();
    void EndBatch(bool holdForReply = false);
    // Sends the answers held back, if any; from any thread.
    void SendHeldAnswers();
    static constexpr long long kAnswerHoldMicros = 1000;
    // Without a gate, and with a processing thread, the passes asked of the
    // sending thread are that thread's instead, woken through the socket
    // layer: the thread that takes the acknowledgements then also sends, so
    // a record goes through two threads' caches, not three. The sending
    // thread keeps the resends that fall due while nothing else happens.
    // The processing thread runs the pass asked for here.
    void PassIfAsked();

    // Largest payload a record may carry and still fit a datagram.
    unsigned int GetMaxPayload() const;
    bool IsServer() const { return mIsServer; }
    bool IsThreaded() const { return mThreaded; }
    int GetQueuedCount();

private:
    enum SleepState { kAwake, kAsleep, kAsleepUntilGate };

    // The datagram a pass assembles: the room left, where it goes, and how
    // many records it holds.
    struct Assembly {
        long long budget = 0;
        IPAddress to;
        bool chosen = false;
        int records = 0;
        int answers = 0;       // of the records, answers taken out of the queue
        unsigned int now = 0;  // stamped once: a long walk reads the clock once
    };
    enum class Fit { Elsewhere, Added, Full };
    void BeginDatagram(Assembly* datagram);
    // The first element taken chooses the destination; others for it are
    // appended while they fit.
    Fit AddToDatagram(CSendingPacket* packet, Assembly* datagram);
    void MarkSent(CReliablePacket* packet, const Assembly& datagram);
    // Stages the datagram; SendStaged hands what is staged to the socket
    // layer, several in one call.
    void FinishDatagram(const Assembly& datagram);
    void SendStaged();
    // The datagram being assembled.
    CBitStream& Staging();
    void NotifyFailure(unsigned int id, const IPAddress& to);
    // Every removal goes through here, so that the counts of queued answers
    // and packets stay true. Under the queue lock. With `answersToForget`,
    // an answer is counted there, for ForgetAnswers once the lock is let go.
    void RemoveQueued(CSendQueue* queue, CReliablePacket* packet, int* answersToForget = nullptr);
    // Takes `count` answers to `to` off the counts, under the intake lock.
    void ForgetAnswers(const IPAddress& to, int count);
    // One acknowledgement, under the queue lock: whether to notify.
    bool RemoveAcknowledged(unsigned int id, const IPAddress* from);
    // Answers to `to`, one per id, until too many wait (see
    // kMaxQueuedAnswers). Under the intake lock; how many were queued.
    int QueueAnswers(EPacketType type, const unsigned int* ids, int count, const IPAddress* to);
    // What was queued since into both queues; under the queue lock.
    void AdmitQueued();
    // After the queues changed, under the queue lock.
    void CountAwaitingAck();
    // Whether another application packet may be queued. Under the intake
    // lock.
    bool HasRoomForPacket();
    // Adds to the records not admitted yet; under the intake lock.
    void RaiseNotAdmitted(int records);
    void QueueNormal(CReliablePacket* packet, EPacketType type, bool notifyOnAck, unsigned int id, CBitStream* payload,
                     const IPAddress* to);
    // Tells whichever thread runs the passes that a record to `to` was
    // queued.
    void WakePasses(const IPAddress& to);
    // Notes where records were queued since the sending thread's last pass.
    void NoteQueuedTo(const IPAddress& to);
    // Whether records were queued for another destination than the one
    // whose gate the sending thread sleeps until.
    bool QueuedElsewhere() const;
    // With a sending thread: a pass here when nothing waits for an
    // acknowledgement and no pass is in progress; else the thread is called.
    void PassHereOrHandOver();
    // A pass here, or, while one is in progress on another thread, that
    // thread asked to look again.
    void PassHere();
    // One datagram from `queue`'s due records, staged; whether there was one.
    bool SendFrom(CSendQueue* queue, bool* leftDue);
    // One walk of `queue`'s due records in queue order into the datagram;
    // false when it stopped to post a failure notice (the lock let go
    // meanwhile) and must walk again.
    bool WalkDue(CSendQueue* queue, Assembly* datagram, bool* leftDue, std::unique_lock<SpinningMutex>& lock);
    // Points the datagram at the peer with due records (the resends due in
    // mDue, and the unsent from `unsent` on) that a datagram went to longest
    // ago, or never, queue order breaking ties: a peer with records always
    // due cannot take one gate opening after another from the rest.
    void ChooseDestination(const CSendQueue* queue, const CReliablePacket* unsent, Assembly* datagram);
    void NoteServed(const IPAddress& to);
    // MillisToNextPass under the pass lock, and whether that wait ends as
    // the gate of the one destination opens (noted in mGateSleepKey).
    unsigned int NextPass(bool* untilGate);
    // The soonest one of `queue`'s records may leave, within `best`; under
    // the queue lock.
    unsigned int SoonestFrom(const CSendQueue* queue, unsigned int now, unsigned int best) const;
    // Milliseconds until the gate of `to` opens; 0 when it is open.
    unsigned int MillisToGate(const IPAddress& to, unsigned int now) const;
    void ShutGate(const IPAddress& to, unsigned int now);
    // Whether the pacing allows one more datagram now; milliseconds until
    // it does.
    bool PacingAllows();
    unsigned int MillisToPacing(unsigned int now) const;
    // Asks the thread that runs the passes for one, waking it if it sleeps.
    void CallThread();
    void WakeSendingThread();
    // The sending thread's sleep: until `millis` pass or a pass is asked for
    // (when it ends as the gate of its one destination opens, only a
    // record to another destination cuts it short).
    void WaitForWork(unsigned int millis, bool untilGate);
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
    bool mThreaded = false;
    unsigned int mLatency = 10;
    // Under the pass lock: each destination's last datagram, for those
    // whose gate may still be shut; open ones are pruned as the map grows.
    std::unordered_map<unsigned long long, unsigned int> mGateShutAt;
    std::size_t mGatePruneAt = 0;
    // Under the pass lock: datagrams a second for all destinations (0: no
    // limit), and the credit in thousandths of a datagram as of a tick.
    static constexpr long long kPacingDatagram = 1000;
    unsigned int mPacing = 0;
    long long mPacingCredit = 0;
    unsigned int mPacingStamp = 0;
    unsigned short mRetries = 0;
    unsigned int mResendDelay = 0;
    CReceiver* mReceiver = nullptr;
    CNetwork* mNetwork = nullptr;
    bool mIsServer = false;

    // What a push writes, on lines of its own, apart from what the passes
    // write: a push then moves no line the passes just wrote but the ones
    // it reads, and those only once a pass.
    static constexpr std::size_t kCacheLine = 64;
    alignas(kCacheLine) SpinningMutex mIntakeLock;
    // Written under the intake lock only (so without read-modify-writes):
    // the next packet id, records not admitted yet (read without the lock
    // as a hint), and the application packets pushed, beside the count of
    // those removed as last read.
    std::atomic<unsigned int> mNextPacketId{0};
    std::atomic<int> mNotAdmitted{0};
    unsigned int mPacketsPushed = 0;
    unsigned int mPacketsRemovedSeen = 0;
    bool mRefusing = false;
    // Under the intake lock: answers queued per peer and in all.
    std::unordered_map<unsigned long long, int> mQueuedAnswers;
    int mQueuedAnswerTotal = 0;

    alignas(kCacheLine) SpinningMutex mQueueLock;
    // Written under the queue lock only: application packets removed; a
    // push reads it only when the queue seems full.
    std::atomic<unsigned int> mPacketsRemoved{0};
    // Under the queue lock: the due records of a walk.
    std::vector<CReliablePacket*> mDue;
    // Records of both queues sent and waiting for an acknowledgement; read
    // by every push to choose where the pass runs, written once a pass.
    alignas(kCacheLine) std::atomic<int> mAwaitingAck{0};
    // Under the pass lock: the last pass found due records and sent none;
    // it left due records behind.
    bool mIdlePass = false;
    bool mLeftDue = false;
    std::mutex mPassLock;
    // Answers are queued and no pass was asked for them yet.
    std::atomic<bool> mAnswersHeld{false};
    // A pass is asked for; cleared as one starts.
    std::atomic<bool> mWorkQueued{false};
    // Passes go to the processing thread (see PassIfAsked), and one is asked
    // of it.
    bool mPassesOnProcessingThread = false;
    // The core runs a processing thread, asleep in the socket layer between
    // its steps; without one, the application's own calls step the core
    // and nothing needs waking.
    bool mProcessingThread = false;
    alignas(kCacheLine) std::atomic<bool> mProcessingPassAsked{false};
    std::atomic<int> mSleep{kAwake};
    // Where records were queued since the sending thread's last pass: 0
    // nowhere, kManyDestinations more than one; and the destination whose
    // gate the thread sleeps until.
    static constexpr unsigned long long kManyDestinations = ~0ull;
    std::atomic<unsigned long long> mQueuedTo{0};
    std::atomic<unsigned long long> mGateSleepKey{0};
    std::mutex mWakeLock;
    std::condition_variable mWakeSignal;
    CSendQueue* mNormalQueue = nullptr;
    CSendQueue* mQuickQueue = nullptr;
    // Under the pass lock: datagrams assembled and not sent yet.
    static constexpr int kMostStaged = 16;
    std::vector<std::unique_ptr<CBitStream>> mOutbox;
    std::vector<IPAddress> mOutboxTo;
    int mStaged = 0;
    // Used by passes only: the count of datagrams sent when each peer last
    // had one, for the peers served most recently.
    std::unordered_map<unsigned long long, unsigned long long> mLastServed;
    unsigned long long mDatagramsSent = 0;
    CTransportClock* mClock = nullptr;
};

// The datagram budget a packet size leaves: packet sizes below 32 are
// raised to 64, and 32 bytes are kept back.
unsigned int MaxDataSizeFor(unsigned int packetSize);
// The payload that fits one record in a datagram of that budget.
unsigned int MaxPayloadFor(unsigned int maxDataSize);
