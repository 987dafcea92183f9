#include "net/transport/CSender.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "net/transport/CNetSetting.h"
#include "net/transport/CNetwork.h"
#include "net/transport/CReceiver.h"
#include "net/transport/CTransportClock.h"
#include "net/transport/SystemRandom.h"

namespace {

constexpr const char* kTag = "CSender";
// Kept back from the datagram budget beside the count.
constexpr long long kDatagramReserve = 12;

// Answers are limited by mQueuedAnswers, application packets by mQueuedPackets. Adding a type to
// either test changes what is counted at the push and at the removal alike.
bool IsAnswer(EPacketType type) { return type == PACKET_TYPE_ACKNOWLEDGE || type == PACKET_TYPE_PING_ACKNOWLEDGE; }
bool IsApplicationPacket(EPacketType type) { return type == PACKET_TYPE_RELIABLE || type == PACKET_TYPE_NON_RELIABLE; }

// A last send of 0 means never sent. The delay must be exceeded, not just reached: with a delay of
// 200, a record sent at tick 1000 is due from tick 1201.
bool SendDue(unsigned int resendDelay, unsigned int lastSent, unsigned int now) {
    return lastSent == 0 || TicksSince(lastSent, now) > resendDelay;
}

bool EarlierInQueue(const CReliablePacket* a, const CReliablePacket* b) { return a->mOrder < b->mOrder; }

// Peers whose last datagram is remembered. The one forgotten, served longest
// ago, stood ahead of every remembered peer anyway; it now ties with the
// peers never served.
constexpr size_t kServedPeersRemembered = 64;

}  // namespace

// A size below 32 would wrap in the unsigned subtraction, so it counts as 64 and gives 32. A size
// of 1400 gives 1368.
unsigned int MaxDataSizeFor(unsigned int packetSize) { return (packetSize < 32 ? 64 : packetSize) - 32; }

// The inverse of the test in AddToDatagram, so the two must change together. A size too small for
// the framing gives 0 rather than a wrapped difference.
unsigned int MaxPayloadFor(unsigned int maxDataSize) {
    const unsigned int framing = kDatagramReserve + kDatagramCountBytes + kRecordLengthBytes + kTransportHeaderBytes;
    // A record fits only while its length and size field stay below the
    // budget, hence one byte more.
    return maxDataSize > framing ? maxDataSize - framing - 1 : 0;
}

// Unpredictable, and unlikely to meet the ids an earlier run on the same
// port left in a peer's history.
CSender::CSender() { mNextPacketId = static_cast<unsigned int>(SystemRandom64()); }

CSender::~CSender() {
    // The thread has to end first: it uses both queues, which are deleted below.
    if (mThreaded) {
        engine::logPrint(engine::LogPriority::Info, kTag, "Killing Sender thread");
        endThread();
        engine::logPrint(engine::LogPriority::Info, kTag, "Killed Sender thread");
    }
    {
        std::lock_guard<SpinningMutex> lock(mQueueLock);
        std::lock_guard<SpinningMutex> intake(mIntakeLock);
        delete mNormalQueue;
        mNormalQueue = nullptr;
        mQueuedAnswers.clear();
        mQueuedAnswerTotal = 0;
    }
    // This last pass may still call the network and the receiver, so both must outlive the sender.
    // It runs between the locked blocks because SendFrom takes the queue lock itself.
    if (mQuickQueue) {
        // Urgent packets still due go out once more.
        SendQuickReliablePackets();
        std::lock_guard<SpinningMutex> lock(mQueueLock);
        std::lock_guard<SpinningMutex> intake(mIntakeLock);
        delete mQuickQueue;
        mQuickQueue = nullptr;
    }
}

bool CSender::Init(const CNetSetting* setting, CNetwork* network, CReceiver* receiver) {
    if (!setting || mNormalQueue) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "sender %s", setting ? "started twice" : "without settings");
        return false;
    }
    mNormalQueue = new CSendQueue(kNormalPool);
    mQuickQueue = new CSendQueue(kQuickPool);
    mThreaded = setting->mSendingThread;
    mLatency = setting->mLatency;
    mPacing = setting->mPacing;
    mPacingCredit = kPacingDatagram;
    mRetries = setting->mReliablePacketRetry;
    mResendDelay = setting->mReliablePacketDelay;
    mMaxDataSize = setting->mMaxDataSize != 0 ? setting->mMaxDataSize : MaxDataSizeFor(setting->mPacketSize);
    // No datagram may be longer than a receive takes.
    mMaxDataSize = std::min(mMaxDataSize, MaxDataSizeFor(CNetwork::kReceiveBytes));
    mBoundPort = setting->mPort;
    mIsServer = setting->mServerAddress.host == 0;
    if (!mIsServer) mServerAddress = setting->mServerAddress;
    mNetwork = network;
    mReceiver = receiver;
    mProcessingThread = setting->mReceivingThread;
    mPassesOnProcessingThread = mThreaded && mLatency == 0 && mProcessingThread && network;
    if (mThreaded) {
        // Cleared here, not in the thread: a stop asked for at once is kept.
        mStopRequested = false;
        mThreadEnded = false;
        mThread = std::thread(Thread_func, this);
    }
    return true;
}

void CSender::SetClock(CTransportClock* clock) { mClock = clock; }

const CTransportClock* CSender::GetClock() const { return mClock ? mClock : CTransportClock::System(); }

unsigned int CSender::Now() const { return GetClock()->Now(); }

// Tick 0 is recorded as 1, since 0 in mLastSent and mLastDatagram means that nothing was sent yet.
unsigned int CSender::Stamp() const {
    const unsigned int now = Now();
    return now != 0 ? now : 1;
}

// Under the intake lock.
unsigned int CSender::NextPacketId() {
    // 0 means "refused" to callers and "assign one" here.
    unsigned int id = mNextPacketId.load(std::memory_order_relaxed);
    if (id == 0) ++id;
    mNextPacketId.store(id + 1, std::memory_order_relaxed);
    return id;
}

unsigned int CSender::GetMaxPayload() const { return MaxPayloadFor(mMaxDataSize); }

// Applications may send these three types only; pings and answers have methods of their own. The
// result is the id to match with a later acknowledgement or failure notice, or 0 when refused.
unsigned int CSender::SendPacket(EPacketType type, bool notifyOnAck, CBitStream* payload, const IPAddress* to) {
    if (type != PACKET_TYPE_RELIABLE && type != PACKET_TYPE_NON_RELIABLE && type != PACKET_TYPE_QUICK_RELIABLE) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "Packet type unknown!!");
        return 0;
    }
    return AddPacketInContainer(type, notifyOnAck, payload, to, 0);
}

void CSender::SendPacketAck(unsigned int id, const IPAddress* to) { SendPacketAcks(&id, 1, to); }
// The closing 0 asks AddPacketInContainer to assign an id, here and in the ping methods below.
void CSender::SendPingPacket(const IPAddress* to) { AddPacketInContainer(PACKET_TYPE_PING, false, nullptr, to, 0); }
void CSender::SendPingAck(const IPAddress* to) {
    AddPacketInContainer(PACKET_TYPE_PING_ACKNOWLEDGE, false, nullptr, to, 0);
}
void CSender::SendPingRegisterPacket(const IPAddress* to) {
    AddPacketInContainer(PACKET_TYPE_PING_REGISTER, false, nullptr, to, 0);
}
void CSender::SendPingDeRegisterPacket(const IPAddress* to) {
    AddPacketInContainer(PACKET_TYPE_PING_DEREGISTER, false, nullptr, to, 0);
}

unsigned int CSender::AddPacketInContainer(EPacketType type, bool notifyOnAck, CBitStream* payload, const IPAddress* to,
                                           unsigned int id) {
    switch (type) {
        case PACKET_TYPE_RELIABLE:
        case PACKET_TYPE_NON_RELIABLE:
        case PACKET_TYPE_QUICK_RELIABLE:
        case PACKET_TYPE_ACKNOWLEDGE:
        case PACKET_TYPE_PING:
        case PACKET_TYPE_PING_REGISTER:
        case PACKET_TYPE_PING_DEREGISTER:
        case PACKET_TYPE_PING_ACKNOWLEDGE: break;
        default: engine::logPrint(engine::LogPriority::Warn, kTag, "Packet type unknown!!"); return 0;
    }
    if (!to || !mNormalQueue) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "%s", to ? "sender not started" : "no destination");
        return 0;
    }
    // A record that could never fit a datagram would block its queue.
    if (payload && payload->GetMaxReadBytePosition() > GetMaxPayload()) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "payload of %u bytes over the %u a datagram holds",
                         payload->GetMaxReadBytePosition(), GetMaxPayload());
        return 0;
    }
    const bool application = type == PACKET_TYPE_QUICK_RELIABLE || IsApplicationPacket(type);
    {
        std::lock_guard<SpinningMutex> lock(mIntakeLock);
        if (application && !HasRoomForPacket()) return 0;
        if (id == 0) id = NextPacketId();
        if (type == PACKET_TYPE_QUICK_RELIABLE) {
            CReliablePacket* packet = mQuickQueue->Take();
            if (!packet) return id;
            MakeReliablePacket(packet, PACKET_TYPE_RELIABLE, notifyOnAck, id, payload, to);
            mQuickQueue->PushBack(packet);
        } else if (IsAnswer(type)) {
            if (QueueAnswers(type, &id, 1, to) == 0) return id;
        } else {
            CReliablePacket* packet = mNormalQueue->Take();
            if (!packet) return id;
            QueueNormal(packet, type, notifyOnAck, id, payload, to);
        }
        if (application) ++mPacketsPushed;
        RaiseNotAdmitted(1);
    }
    WakePasses(*to);
    return id;
}

int CSender::QueueAnswers(EPacketType type, const unsigned int* ids, int count, const IPAddress* to) {
    // One look-up for the lot.
    const auto peer = mQueuedAnswers.emplace(to->GetKey(), 0).first;
    int queued = 0;
    for (; queued < count && mQueuedAnswerTotal < kMaxQueuedAnswersInAll && peer->second < kMaxQueuedAnswers;
         ++queued) {
        CReliablePacket* packet = mNormalQueue->Take();
        if (!packet) break;
        QueueNormal(packet, type, false, ids[queued], nullptr, to);
        ++peer->second;
        ++mQueuedAnswerTotal;
    }
    if (peer->second == 0) mQueuedAnswers.erase(peer);
    return queued;
}

int CSender::GetAnswerRoom(const IPAddress& to) {
    std::lock_guard<SpinningMutex> lock(mIntakeLock);
    const auto peer = mQueuedAnswers.find(to.GetKey());
    const int queued = peer == mQueuedAnswers.end() ? 0 : peer->second;
    return std::max(0, std::min(kMaxQueuedAnswers - queued, kMaxQueuedAnswersInAll - mQueuedAnswerTotal));
}

void CSender::SendPacketAcks(const unsigned int* ids, int count, const IPAddress* to) {
    if (count <= 0) return;
    if (!to || !mNormalQueue) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "%s", to ? "sender not started" : "no destination");
        return;
    }
    int queued = 0;
    {
        std::lock_guard<SpinningMutex> lock(mIntakeLock);
        queued = QueueAnswers(PACKET_TYPE_ACKNOWLEDGE, ids, count, to);
        RaiseNotAdmitted(queued);
    }
    if (queued > 0) WakePasses(*to);
}

// Needs the intake lock held. Pings and deregistrations go to the front, past any backlog: with A
// and B waiting, a ping makes the order ping, A, B. A registration is reliable, so it is repeated
// until acknowledged or out of tries, and keeps its turn at the back.
void CSender::QueueNormal(CReliablePacket* packet, EPacketType type, bool notifyOnAck, unsigned int id,
                          CBitStream* payload, const IPAddress* to) {
    switch (type) {
        case PACKET_TYPE_RELIABLE:
        case PACKET_TYPE_PING_REGISTER:
            MakeReliablePacket(packet, type, notifyOnAck, id, payload, to);
            mNormalQueue->PushBack(packet);
            break;
        case PACKET_TYPE_PING:
        case PACKET_TYPE_PING_DEREGISTER:
            MakeNonReliablePacket(packet, type, id, payload, to);
            mNormalQueue->PushFront(packet);
            break;
        default:
            MakeNonReliablePacket(packet, type, id, payload, to);
            mNormalQueue->PushBack(packet);
            break;
    }
}

void CSender::RaiseNotAdmitted(int records) {
    mNotAdmitted.store(mNotAdmitted.load(std::memory_order_relaxed) + records, std::memory_order_relaxed);
}

bool CSender::HasRoomForPacket() {
    int queued = static_cast<int>(mPacketsPushed - mPacketsRemovedSeen);
    if (queued >= kMaxQueuedPackets) {
        mPacketsRemovedSeen = mPacketsRemoved.load(std::memory_order_acquire);
        queued = static_cast<int>(mPacketsPushed - mPacketsRemovedSeen);
    }
    if (queued < kMaxQueuedPackets) {
        mRefusing = false;
        return true;
    }
    // Once per spell of refusals, not once per refused packet.
    if (!mRefusing)
        engine::logPrint(engine::LogPriority::Warn, kTag, "send queue full: %d packets waiting, more refused", queued);
    mRefusing = true;
    return false;
}

void CSender::RemoveQueued(CSendQueue* queue, CReliablePacket* packet, int* answersToForget) {
    // The quick queue holds application packets only.
    if (queue == mQuickQueue || IsApplicationPacket(packet->mType))
        mPacketsRemoved.store(mPacketsRemoved.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    if (queue == mNormalQueue && IsAnswer(packet->mType)) {
        if (answersToForget)
            ++*answersToForget;
        else
            ForgetAnswers(packet->mAddress, 1);
    }
    queue->Remove(packet);
}

void CSender::ForgetAnswers(const IPAddress& to, int count) {
    if (count <= 0) return;
    std::lock_guard<SpinningMutex> intake(mIntakeLock);
    auto answers = mQueuedAnswers.find(to.GetKey());
    if (answers != mQueuedAnswers.end() && (answers->second -= count) <= 0) mQueuedAnswers.erase(answers);
    mQueuedAnswerTotal -= count;
}

void CSender::AdmitQueued() {
    if (mNotAdmitted.load(std::memory_order_relaxed) == 0) return;
    CSendQueue* const queues[] = {mQuickQueue, mNormalQueue};
    CSendQueue::List pushed[2];
    {
        // Held only to take the lists, so that pushes hardly wait.
        std::lock_guard<SpinningMutex> intake(mIntakeLock);
        for (int i = 0; i < 2; ++i) {
            if (!queues[i]) continue;
            pushed[i] = queues[i]->TakeIntake();
            RaiseNotAdmitted(-pushed[i].size);
        }
    }
    for (int i = 0; i < 2; ++i)
        if (queues[i]) queues[i]->Admit(pushed[i]);
}

void CSender::CountAwaitingAck() {
    const int awaiting = (mQuickQueue ? mQuickQueue->GetAwaitingAckCount() : 0) +
                         (mNormalQueue ? mNormalQueue->GetAwaitingAckCount() : 0);
    // Every push reads it: left alone when it stays.
    if (mAwaitingAck.load(std::memory_order_relaxed) != awaiting)
        mAwaitingAck.store(awaiting, std::memory_order_relaxed);
}

void CSender::MakeReliablePacket(CReliablePacket* packet, EPacketType type, bool notifyOnAck, unsigned int id,
                                 CBitStream* payload, const IPAddress* to) {
    MakeNonReliablePacket(packet, type, id, payload, to);
    packet->mResendDelay = mResendDelay;
    // Counts every send, the first included: with 3, the record goes out three times, and the
    // failure notice comes when it falls due a fourth time.
    packet->mSendsLeft = static_cast<short>(mRetries);
    packet->mLastSent = 0;
    packet->mNotifyOnAck = notifyOnAck;
}

void CSender::MakeNonReliablePacket(CSendingPacket* packet, EPacketType type, unsigned int id, CBitStream* payload,
                                    const IPAddress* to) {
    packet->mAddress = *to;
    packet->mType = type;
    packet->mPacketId = id;
    AddHeaderInBitStream(&packet->mStream, to, type, id);
    if (payload) packet->mStream.Write(payload->GetMaxReadBytePosition(), payload->GetByteBuffer().GetBuffer());
    // AddToDatagram takes the record's length from this position, so it must cover the header and
    // the payload.
    packet->mStream.SetMaxReadBytePosition(packet->mStream.GetBytePosition());
}

// Type, then id: kTransportHeaderBytes has to match what is written here, as MaxPayloadFor counts
// on it.
void CSender::AddHeaderInBitStream(CBitStream* stream, const IPAddress*, EPacketType type, unsigned int id) {
    stream->Reset();
    stream->Write(static_cast<int>(type));
    stream->Write(id);
}

bool CSender::RemovePacketAndCheckNotification(unsigned int id, const IPAddress* from) {
    bool notify = false;
    RemovePacketsAndCheckNotification(&id, 1, from, &notify);
    return notify;
}

// `notify` needs room for `count` results, in the order of `ids`. One hold of the lock serves them
// all.
void CSender::RemovePacketsAndCheckNotification(const unsigned int* ids, int count, const IPAddress* from,
                                                bool* notify) {
    if (!mQuickQueue) {
        // A negative count is taken as 0, so that the fill does not run backwards.
        std::fill(notify, notify + std::max(count, 0), false);
        return;
    }
    std::lock_guard<SpinningMutex> lock(mQueueLock);
    for (int i = 0; i < count; ++i) notify[i] = RemoveAcknowledged(ids[i], from);
    CountAwaitingAck();
}

// Needs the queue lock held. A repeated acknowledgement finds nothing and gives false, so the
// application is told at most once for a packet.
bool CSender::RemoveAcknowledged(unsigned int id, const IPAddress* from) {
    // Two looks: an acknowledgement may come before its packet was admitted
    // (one that was never sent), which is rare enough to admit for.
    for (int look = 0; look < 2; ++look) {
        if (CReliablePacket* packet = mQuickQueue->Find(id, from)) {
            // Read before the removal, which gives the element back.
            const bool notify = packet->mNotifyOnAck;
            RemoveQueued(mQuickQueue, packet);
            return notify;
        }
        if (CReliablePacket* packet = mNormalQueue->Find(id, from)) {
            const bool notify = packet->IsReliable() && packet->mNotifyOnAck;
            RemoveQueued(mNormalQueue, packet);
            return notify;
        }
        // With nothing left to admit, a second look could not find more than the first.
        if (mNotAdmitted.load(std::memory_order_relaxed) == 0) return false;
        AdmitQueued();
    }
    return false;
}

// Drops all records for the peer, sent or not, without failure notices. Those just pushed are
// admitted first, or they would survive the call.
void CSender::RemovePacket(const IPAddress* to) {
    if (!to || !mQuickQueue) return;
    std::lock_guard<SpinningMutex> lock(mQueueLock);
    AdmitQueued();
    for (CSendQueue* queue : {mQuickQueue, mNormalQueue})
        for (CReliablePacket* first : {queue->FirstUnsent(), queue->FirstAwaitingAck()})
            for (CReliablePacket *packet = first, *next = nullptr; packet; packet = next) {
                // Read first, since Remove reuses mNext for the returned list.
                next = packet->mNext;
                if (packet->mAddress == *to) RemoveQueued(queue, packet);
            }
    CountAwaitingAck();
}

// Both locks together keep a record from being missed or counted twice while it moves from the
// intake to the queue.
int CSender::GetQueuedCount() {
    if (!mQuickQueue) return 0;
    std::lock_guard<SpinningMutex> lock(mQueueLock);
    std::lock_guard<SpinningMutex> intake(mIntakeLock);
    return mQuickQueue->GetSize() + mNormalQueue->GetSize() + mQuickQueue->GetIntakeSize() +
           mNormalQueue->GetIntakeSize();
}

void CSender::SendNonReliablePacket(const unsigned char* bytes, int length, const IPAddress* to) {
    if (mNetwork) mNetwork->Send(bytes, length, to);
}

bool CSender::ProcessSender() {
    if (!mQuickQueue) return false;
    bool sent = false;
    bool leftDue = true;
    // A datagram for each destination whose gate is open (without a gate,
    // for each due record left for want of room too), all handed to the
    // socket layer together. Every datagram shuts its destination's gate or
    // takes its records out of the due ones, so this ends.
    do {
        leftDue = true;
        if (!PacingAllows()) break;
        bool quickLeftDue = false;
        // The normal queue is not looked at when the quick one sends.
        if (!SendFrom(mQuickQueue, &quickLeftDue) && !SendFrom(mNormalQueue, &leftDue)) break;
        sent = true;
    } while (leftDue);
    SendStaged();
    mIdlePass = !sent;
    mLeftDue = leftDue;
    return sent;
}

bool CSender::IsItTimeToSendAgain(unsigned int resendDelay, unsigned int lastSent) {
    return SendDue(resendDelay, lastSent, Now());
}

// The buffer under assembly, the same one until FinishDatagram moves mStaged on. Buffers are kept
// for later passes, and there are never more than kMostStaged, because a full outbox is sent at
// once.
CBitStream& CSender::Staging() {
    if (mStaged == static_cast<int>(mOutbox.size())) {
        mOutbox.emplace_back(new CBitStream(mMaxDataSize));
        mOutboxTo.emplace_back();
    }
    return *mOutbox[mStaged];
}

void CSender::BeginDatagram(Assembly* datagram) {
    *datagram = Assembly();
    datagram->budget = static_cast<long long>(mMaxDataSize) - kDatagramReserve - kDatagramCountBytes;
    // One tick serves the whole datagram, so a second walk after a failure notice judges by the
    // same time and does not find the records already added due again.
    datagram->now = Stamp();
    CBitStream& staging = Staging();
    staging.Reset();
    // Holds the place of the record count, which FinishDatagram writes once it is known.
    staging.Write(0);
}

void CSender::ChooseDestination(const CSendQueue* queue, const CReliablePacket* unsent, Assembly* datagram) {
    // With one destination there is nothing to weigh.
    if (queue->HasOneDestination()) {
        datagram->to = queue->GetOnlyDestination();
        datagram->chosen = true;
        return;
    }
    const CReliablePacket* best = nullptr;
    unsigned long long bestServed = 0;
    auto consider = [&](const CReliablePacket* packet) {
        // Failed records are taken out, not sent; the quick queue holds
        // reliable records only.
        if ((queue == mQuickQueue || packet->IsReliable()) && packet->mSendsLeft <= 0) return;
        if (MillisToGate(packet->mAddress, datagram->now) > 0) return;
        const auto found = mLastServed.find(packet->mAddress.GetKey());
        const unsigned long long served = found == mLastServed.end() ? 0 : found->second;
        if (!best || served < bestServed || (served == bestServed && EarlierInQueue(packet, best))) {
            best = packet;
            bestServed = served;
        }
    };
    for (const CReliablePacket* packet : mDue) consider(packet);
    for (; unsent; unsent = unsent->mNext) consider(unsent);
    if (!best) return;
    datagram->to = best->mAddress;
    datagram->chosen = true;
}

void CSender::NoteServed(const IPAddress& to) {
    mLastServed[to.GetKey()] = ++mDatagramsSent;
    if (mLastServed.size() <= kServedPeersRemembered) return;
    auto longestAgo = mLastServed.begin();
    for (auto it = mLastServed.begin(); it != mLastServed.end(); ++it)
        if (it->second < longestAgo->second) longestAgo = it;
    mLastServed.erase(longestAgo);
}

CSender::Fit CSender::AddToDatagram(CSendingPacket* packet, Assembly* datagram) {
    if (!datagram->chosen || packet->mAddress != datagram->to) return Fit::Elsewhere;
    const unsigned int length = packet->mStream.GetMaxReadBytePosition();
    if (static_cast<long long>(length) + kRecordLengthBytes >= datagram->budget) return Fit::Full;
    CBitStream& staging = Staging();
    staging.Write(length);
    staging.Write(length, packet->mStream.GetByteBuffer().GetBuffer());
    datagram->budget -= static_cast<long long>(length) + kRecordLengthBytes;
    ++datagram->records;
    return Fit::Added;
}

// Takes the tick the datagram was begun at, not the current one, so all its records fall due again
// together.
void CSender::MarkSent(CReliablePacket* packet, const Assembly& datagram) {
    --packet->mSendsLeft;
    packet->mLastSent = datagram.now;
}

void CSender::FinishDatagram(const Assembly& datagram) {
    CBitStream& staging = Staging();
    const unsigned int end = staging.GetBytePosition();
    staging.SetBytePosition(0);
    staging.Write(datagram.records);
    staging.SetBytePosition(end);
    mOutboxTo[mStaged] = datagram.to;
    ++mStaged;
    ShutGate(datagram.to, datagram.now);
    if (mPacing != 0) mPacingCredit -= kPacingDatagram;
    NoteServed(datagram.to);
    if (mStaged == kMostStaged) SendStaged();
}

// The outcome of a send is not looked at: a reliable record that got lost goes out again after its
// resend delay. Called without the queue lock, so pushes and acknowledgements do not wait for the
// socket layer.
void CSender::SendStaged() {
    if (mStaged == 1) {
        SendNonReliablePacket(mOutbox[0]->GetByteBuffer().GetBuffer(), static_cast<int>(mOutbox[0]->GetBytePosition()),
                              &mOutboxTo[0]);
    } else if (mStaged > 1 && mNetwork) {
        CNetwork::OutgoingDatagram datagrams[kMostStaged];
        for (int i = 0; i < mStaged; ++i) {
            datagrams[i].data = mOutbox[i]->GetByteBuffer().GetBuffer();
            datagrams[i].length = static_cast<int>(mOutbox[i]->GetBytePosition());
            datagrams[i].to = mOutboxTo[i];
        }
        mNetwork->SendMany(datagrams, mStaged);
    }
    mStaged = 0;
}

// To be called with the queue lock let go, since the receiver takes a lock of its own to queue the
// notice.
void CSender::NotifyFailure(unsigned int id, const IPAddress& to) {
    if (mReceiver) mReceiver->AddSendFailPacket(PACKET_TYPE_SENDING_FAILED, id, &to);
}

// Sends one datagram at most, at once: the latency gate is not asked, here or in SendPackets.
bool CSender::SendQuickReliablePackets() {
    bool leftDue = false;
    const bool sent = mQuickQueue && SendFrom(mQuickQueue, &leftDue);
    SendStaged();
    return sent;
}

bool CSender::SendPackets() {
    bool leftDue = false;
    const bool sent = mNormalQueue && SendFrom(mNormalQueue, &leftDue);
    SendStaged();
    return sent;
}

bool CSender::SendFrom(CSendQueue* queue, bool* leftDue) {
    *leftDue = false;
    std::unique_lock<SpinningMutex> lock(mQueueLock);
    AdmitQueued();
    if (queue->IsEmpty()) return false;
    // A gate shut on the one destination holds the lot, failures with it.
    if (queue->HasOneDestination() && !ImplementLatency(queue->GetOnlyDestination())) {
        *leftDue = true;
        return false;
    }
    Assembly datagram;
    BeginDatagram(&datagram);
    while (!WalkDue(queue, &datagram, leftDue, lock)) {
    }
    CountAwaitingAck();
    lock.unlock();
    // The answers it took all go to the datagram's peer: counted off at once.
    ForgetAnswers(datagram.to, datagram.answers);
    if (datagram.records == 0) return false;
    FinishDatagram(datagram);
    return true;
}

// The due records are those not sent yet and the first ones of the sent,
// taken in queue order. A walk again after a failure notice meets what it
// added already as no longer due, and what went elsewhere as elsewhere again.
bool CSender::WalkDue(CSendQueue* queue, Assembly* datagram, bool* leftDue, std::unique_lock<SpinningMutex>& lock) {
    mDue.clear();
    for (CReliablePacket* packet = queue->FirstAwaitingAck();
         packet && SendDue(packet->mResendDelay, packet->mLastSent, datagram->now); packet = packet->mNext)
        mDue.push_back(packet);
    std::sort(mDue.begin(), mDue.end(), EarlierInQueue);
    CReliablePacket* unsent = queue->FirstUnsent();
    if (!datagram->chosen) ChooseDestination(queue, unsent, datagram);
    std::size_t resend = 0;
    while (unsent || resend < mDue.size()) {
        CReliablePacket* packet = nullptr;
        if (resend < mDue.size() && (!unsent || EarlierInQueue(mDue[resend], unsent))) {
            packet = mDue[resend++];
        } else {
            packet = unsent;
            unsent = unsent->mNext;
        }
        // The quick queue holds reliable records only, whatever their type.
        const bool reliable = queue == mQuickQueue || packet->IsReliable();
        if (reliable && packet->mSendsLeft <= 0) {
            const unsigned int id = packet->mPacketId;
            const IPAddress failed = packet->mAddress;
            RemoveQueued(queue, packet);
            lock.unlock();
            NotifyFailure(id, failed);
            lock.lock();
            return false;
        }
        const Fit fit = AddToDatagram(packet, datagram);
        *leftDue = *leftDue || fit != Fit::Added;
        if (fit == Fit::Full) break;
        if (fit == Fit::Elsewhere) continue;
        if (reliable) {
            MarkSent(packet, *datagram);
            queue->MoveToAwaitingAck(packet);
        } else {
            RemoveQueued(queue, packet, &datagram->answers);
        }
    }
    return true;
}
