#include "net/transport/CSender.h"

#include <algorithm>
#include <chrono>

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

bool IsAnswer(EPacketType type) { return type == PACKET_TYPE_ACKNOWLEDGE || type == PACKET_TYPE_PING_ACKNOWLEDGE; }
bool IsApplicationPacket(EPacketType type) { return type == PACKET_TYPE_RELIABLE || type == PACKET_TYPE_NON_RELIABLE; }

// A pass on the queueing thread walks the queues; past this many records
// the sending thread, which gathers several pushes into one pass, does it.
constexpr int kLongestQueueForAPassHere = 32;

// Batches the calling thread has open, and whether it queued within them.
thread_local int tOpenBatches = 0;
thread_local bool tQueuedInBatch = false;

bool SendDue(unsigned int resendDelay, unsigned int lastSent, unsigned int now) {
    return lastSent == 0 || TicksSince(lastSent, now) > resendDelay;
}

unsigned long long PeerKey(const IPAddress& peer) {
    return static_cast<unsigned long long>(peer.host) << 16 | peer.port;
}

// Peers whose last datagram is remembered. The one forgotten, served longest
// ago, stood ahead of every remembered peer anyway; it now ties with the
// peers never served.
constexpr size_t kServedPeersRemembered = 64;

}  // namespace

unsigned int MaxDataSizeFor(unsigned int packetSize) { return (packetSize < 32 ? 64 : packetSize) - 32; }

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
    if (mThreaded) {
        engine::logPrint(engine::LogPriority::Info, kTag, "Killing Sender thread");
        endThread();
        engine::logPrint(engine::LogPriority::Info, kTag, "Killed Sender thread");
    }
    {
        std::lock_guard<std::mutex> lock(mNormalLock);
        delete mNormalQueue;
        mNormalQueue = nullptr;
        mQueuedAnswers.clear();
        mQueuedAnswerTotal = 0;
        mQueuedNormalPackets = 0;
    }
    if (mQuickQueue) {
        // Urgent packets still due go out once more.
        SendQuickReliablePackets();
        std::lock_guard<std::mutex> lock(mQuickLock);
        delete mQuickQueue;
        mQuickQueue = nullptr;
    }
}

bool CSender::Init(const CNetSetting* setting, CNetwork* network, CReceiver* receiver) {
    if (!setting || mNormalQueue) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "sender %s", setting ? "started twice" : "without settings");
        return false;
    }
    mNormalQueue = new CContainer<CReliablePacket, unsigned int>();
    mQuickQueue = new CContainer<CReliablePacket, unsigned int>();
    mNormalQueue->ReserveData(kNormalPool);
    mQuickQueue->ReserveData(kQuickPool);
    mThreaded = setting->mSendingThread;
    mLatency = setting->mLatency;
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

unsigned int CSender::Stamp() const {
    const unsigned int now = Now();
    return now != 0 ? now : 1;
}

unsigned int CSender::NextPacketId() {
    // 0 means "refused" to callers and "assign one" here.
    unsigned int id = mNextPacketId.fetch_add(1);
    if (id == 0) id = mNextPacketId.fetch_add(1);
    return id;
}

unsigned int CSender::GetMaxPayload() const { return MaxPayloadFor(mMaxDataSize); }

unsigned int CSender::SendPacket(EPacketType type, bool notifyOnAck, CBitStream* payload, const IPAddress* to) {
    if (type != PACKET_TYPE_RELIABLE && type != PACKET_TYPE_NON_RELIABLE && type != PACKET_TYPE_QUICK_RELIABLE) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "Packet type unknown!!");
        return 0;
    }
    return AddPacketInContainer(type, notifyOnAck, payload, to, 0);
}

void CSender::SendPacketAck(unsigned int id, const IPAddress* to) {
    AddPacketInContainer(PACKET_TYPE_ACKNOWLEDGE, false, nullptr, to, id);
}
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
        case PACKET_TYPE_PING_ACKNOWLEDGE:
            break;
        default:
            engine::logPrint(engine::LogPriority::Warn, kTag, "Packet type unknown!!");
            return 0;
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
    if (application && !HasRoomForPacket()) return 0;
    if (id == 0) id = NextPacketId();

    if (type == PACKET_TYPE_QUICK_RELIABLE) {
        {
            std::lock_guard<std::mutex> lock(mQuickLock);
            CReliablePacket* packet = TakeElement(mQuickQueue);
            if (!packet) return id;
            MakeReliablePacket(packet, PACKET_TYPE_RELIABLE, notifyOnAck, id, payload, to);
            mQuickQueue->PushBack(packet);
        }
        WakePasses();
        return id;
    }

    {
        std::lock_guard<std::mutex> lock(mNormalLock);
        if (IsAnswer(type) &&
            (mQueuedAnswerTotal >= kMaxQueuedAnswersInAll || mQueuedAnswers[PeerKey(*to)] >= kMaxQueuedAnswers))
            return id;
        CReliablePacket* packet = TakeElement(mNormalQueue);
        if (!packet) return id;
        QueueNormal(packet, type, notifyOnAck, id, payload, to);
        if (IsAnswer(type)) {
            ++mQueuedAnswers[PeerKey(*to)];
            ++mQueuedAnswerTotal;
        }
        if (application) ++mQueuedNormalPackets;
    }
    WakePasses();
    return id;
}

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

bool CSender::HasRoomForPacket() {
    std::lock_guard<std::mutex> quick(mQuickLock);
    std::lock_guard<std::mutex> normal(mNormalLock);
    const int queued = mQuickQueue->GetSize() + mQueuedNormalPackets;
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

CReliablePacket* CSender::TakeElement(CContainer<CReliablePacket, unsigned int>* queue) {
    const int pool = queue->GetPoolSize();
    if (queue->GetSize() >= pool) queue->ReserveData(std::min(2 * pool + 1, queue->kMaxPoolSize));
    return queue->GetEmptyData();
}

void CSender::RemoveFromNormal(CReliablePacket* packet) {
    if (IsAnswer(packet->mType)) {
        auto answers = mQueuedAnswers.find(PeerKey(packet->mAddress));
        if (answers != mQueuedAnswers.end() && --answers->second <= 0) mQueuedAnswers.erase(answers);
        --mQueuedAnswerTotal;
    }
    if (IsApplicationPacket(packet->mType)) --mQueuedNormalPackets;
    mNormalQueue->Remove(packet);
}

void CSender::WakePasses() {
    if (!mThreaded) {
        if (mNetwork) mNetwork->Wake();
        return;
    }
    if (tOpenBatches > 0) {
        tQueuedInBatch = true;
        return;
    }
    PassHereOrSignal();
}

// A record sent here and resent later needs no call: the thread never
// sleeps past one resend delay from its last look, and every resend falls
// after that.
void CSender::PassHereOrSignal() {
    if (GetQueuedCount() <= kLongestQueueForAPassHere) {
        std::unique_lock<std::mutex> pass(mPassLock, std::try_to_lock);
        if (pass.owns_lock()) {
            ProcessSender();
            if (!mLeftDue) return;
        }
    }
    SignalThread();
}

void CSender::BeginBatch() { ++tOpenBatches; }

// Behind a gate the sending thread takes the answers: by the time it runs,
// the application may have queued its reply to the same datagram, and both
// then share one datagram rather than the reply waiting out the gate.
// Without a gate nothing waits, and the answers go at once.
void CSender::EndBatch() {
    if (tOpenBatches == 0 || --tOpenBatches > 0 || !tQueuedInBatch) return;
    tQueuedInBatch = false;
    if (mLatency == 0)
        PassHereOrSignal();
    else
        SignalThread();
}

void CSender::SignalThread() {
    {
        std::lock_guard<std::mutex> lock(mWakeLock);
        mWoken = true;
    }
    mWakeSignal.notify_one();
}

void CSender::MakeReliablePacket(CReliablePacket* packet, EPacketType type, bool notifyOnAck, unsigned int id,
                                 CBitStream* payload, const IPAddress* to) {
    MakeNonReliablePacket(packet, type, id, payload, to);
    packet->mResendDelay = mResendDelay;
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
    packet->mStream.SetMaxReadBytePosition(packet->mStream.GetBytePosition());
}

void CSender::AddHeaderInBitStream(CBitStream* stream, const IPAddress*, EPacketType type, unsigned int id) {
    stream->Reset();
    stream->Write(static_cast<int>(type));
    stream->Write(id);
}

bool CSender::RemovePacketAndCheckNotification(unsigned int id, const IPAddress* from) {
    if (!mQuickQueue) return false;
    std::lock_guard<std::mutex> quick(mQuickLock);
    std::lock_guard<std::mutex> normal(mNormalLock);
    CReliablePacket* packet = mQuickQueue->Search(&id);
    if (packet && (!from || packet->mAddress == *from)) {
        const bool notify = packet->mNotifyOnAck;
        mQuickQueue->Remove(packet);
        return notify;
    }
    packet = mNormalQueue->Search(&id);
    if (packet && (!from || packet->mAddress == *from)) {
        const bool notify = packet->IsReliable() && packet->mNotifyOnAck;
        RemoveFromNormal(packet);
        return notify;
    }
    return false;
}

void CSender::RemovePacket(const IPAddress* to) {
    if (!to || !mQuickQueue) return;
    {
        std::lock_guard<std::mutex> lock(mQuickLock);
        for (int i = mQuickQueue->GetSize() - 1; i >= 0; --i)
            if (mQuickQueue->GetDataAt(i)->mAddress == *to) mQuickQueue->Remove(mQuickQueue->GetDataAt(i));
    }
    std::lock_guard<std::mutex> lock(mNormalLock);
    for (int i = mNormalQueue->GetSize() - 1; i >= 0; --i)
        if (mNormalQueue->GetDataAt(i)->mAddress == *to) RemoveFromNormal(mNormalQueue->GetDataAt(i));
}

int CSender::GetQueuedCount() {
    if (!mQuickQueue) return 0;
    std::lock_guard<std::mutex> quick(mQuickLock);
    std::lock_guard<std::mutex> normal(mNormalLock);
    return mQuickQueue->GetSize() + mNormalQueue->GetSize();
}

void CSender::SendNonReliablePacket(const unsigned char* bytes, int length, const IPAddress* to) {
    if (mNetwork) mNetwork->Send(bytes, length, to);
}

void CSender::Process() {
    if (!mThreaded) ProcessSender();
}

bool CSender::ProcessSender() {
    if (!mQuickQueue) return false;
    mLeftDue = true;
    if (!ImplementLatency()) return false;
    bool sent = false;
    bool leftDue = true;
    // Without a gate nothing holds the records due elsewhere (or left for
    // want of room) to the next pass: a datagram for each goes now. Every
    // datagram takes its records out of the due ones, so this ends.
    do {
        leftDue = true;
        // The normal queue is not looked at when the quick one sends.
        if (!SendQuickReliablePackets() && !SendNormalPackets(&leftDue)) break;
        sent = true;
    } while (mLatency == 0 && leftDue);
    mIdlePass = !sent;
    mLeftDue = leftDue;
    return sent;
}

// Both tests count across a wrap of the ticks, so that neither stays shut
// for the 49 days after one. A latency of 0 asks for no least time between
// datagrams, so it leaves the gate open rather than letting one datagram
// through per tick.
bool CSender::ImplementLatency() {
    return mLastDatagram == 0 || mLatency == 0 || TicksSince(mLastDatagram, Now()) > mLatency;
}

bool CSender::IsItTimeToSendAgain(unsigned int resendDelay, unsigned int lastSent) {
    return SendDue(resendDelay, lastSent, Now());
}

unsigned int CSender::MillisToNextPass() {
    if (!mQuickQueue) return kNothingDue;
    const unsigned int now = Now();
    unsigned int due = kNothingDue;
    {
        std::lock_guard<std::mutex> quick(mQuickLock);
        std::lock_guard<std::mutex> normal(mNormalLock);
        for (auto* queue : {mQuickQueue, mNormalQueue}) {
            for (int i = 0; i < queue->GetSize() && due > 0; ++i) {
                const CReliablePacket* packet = queue->GetDataAt(i);
                // Sent-once records are due at once; the quick queue holds
                // reliable ones only.
                const bool reliable = queue == mQuickQueue || packet->IsReliable();
                const unsigned int in = !reliable || packet->mLastSent == 0
                                            ? 0
                                            : TicksUntilPast(packet->mLastSent, packet->mResendDelay, now);
                due = std::min(due, in);
            }
        }
    }
    if (due == kNothingDue) return kNothingDue;
    const unsigned int gate = mLastDatagram == 0 || mLatency == 0 ? 0 : TicksUntilPast(mLastDatagram, mLatency, now);
    const unsigned int wait = std::max(due, gate);
    // A pass that found due records and sent none would find them again at
    // once: wait for the next tick instead.
    return wait == 0 && mIdlePass ? 1 : wait;
}

void CSender::BeginDatagram(Assembly* datagram) {
    *datagram = Assembly();
    datagram->budget = static_cast<long long>(mMaxDataSize) - kDatagramReserve - kDatagramCountBytes;
    datagram->now = Stamp();
    mDatagram.Reset();
    mDatagram.Write(0);
}

void CSender::ChooseDestination(CContainer<CReliablePacket, unsigned int>* queue, Assembly* datagram) {
    const bool quick = queue == mQuickQueue;
    unsigned long long oldest = 0;
    const IPAddress* looked = nullptr;
    for (int i = 0; i < queue->GetSize(); ++i) {
        const CReliablePacket* packet = queue->GetDataAt(i);
        const bool reliable = quick || packet->IsReliable();
        // Failed records are taken out, not sent.
        if (reliable && (packet->mSendsLeft <= 0 || !SendDue(packet->mResendDelay, packet->mLastSent, datagram->now)))
            continue;
        // Records for one peer come in runs.
        if (looked && *looked == packet->mAddress) continue;
        looked = &packet->mAddress;
        const auto served = mLastServed.find(PeerKey(packet->mAddress));
        const unsigned long long last = served == mLastServed.end() ? 0 : served->second;
        if (datagram->chosen && last >= oldest) continue;
        datagram->to = packet->mAddress;
        datagram->chosen = true;
        oldest = last;
        if (last == 0) return;
    }
}

void CSender::NoteServed(const IPAddress& to) {
    mLastServed[PeerKey(to)] = ++mDatagramsSent;
    if (mLastServed.size() <= kServedPeersRemembered) return;
    auto longestAgo = mLastServed.begin();
    for (auto it = mLastServed.begin(); it != mLastServed.end(); ++it)
        if (it->second < longestAgo->second) longestAgo = it;
    mLastServed.erase(longestAgo);
}

CSender::Fit CSender::AddToDatagram(CSendingPacket* packet, Assembly* datagram) {
    if (!datagram->chosen) {
        datagram->to = packet->mAddress;
        datagram->chosen = true;
    }
    if (packet->mAddress != datagram->to) return Fit::Elsewhere;
    const unsigned int length = packet->mStream.GetMaxReadBytePosition();
    if (static_cast<long long>(length) + kRecordLengthBytes >= datagram->budget) return Fit::Full;
    mDatagram.Write(length);
    mDatagram.Write(length, packet->mStream.GetByteBuffer().GetBuffer());
    datagram->budget -= static_cast<long long>(length) + kRecordLengthBytes;
    ++datagram->records;
    return Fit::Added;
}

void CSender::MarkSent(CReliablePacket* packet, const Assembly& datagram) {
    --packet->mSendsLeft;
    packet->mLastSent = datagram.now;
}

void CSender::FinishDatagram(const Assembly& datagram) {
    const unsigned int end = mDatagram.GetBytePosition();
    mDatagram.SetBytePosition(0);
    mDatagram.Write(datagram.records);
    mDatagram.SetBytePosition(end);
    SendNonReliablePacket(mDatagram.GetByteBuffer().GetBuffer(), static_cast<int>(end), &datagram.to);
    mLastDatagram = Stamp();
    NoteServed(datagram.to);
}

void CSender::NotifyFailure(unsigned int id, const IPAddress& to) {
    if (mReceiver) mReceiver->AddSendFailPacket(PACKET_TYPE_SENDING_FAILED, id, &to);
}

bool CSender::SendQuickReliablePackets() {
    if (!mQuickQueue) return false;
    std::unique_lock<std::mutex> lock(mQuickLock);
    if (mQuickQueue->IsEmpty()) return false;
    Assembly datagram;
    BeginDatagram(&datagram);
    ChooseDestination(mQuickQueue, &datagram);
    for (int i = 0; i < mQuickQueue->GetSize();) {
        CReliablePacket* packet = mQuickQueue->GetDataAt(i);
        if (!SendDue(packet->mResendDelay, packet->mLastSent, datagram.now)) {
            ++i;
            continue;
        }
        if (packet->mSendsLeft <= 0) {
            unsigned int id = packet->mPacketId;
            const IPAddress failed = packet->mAddress;
            lock.unlock();
            NotifyFailure(id, failed);
            lock.lock();
            // By id: the element may have been acknowledged and handed out
            // again while the lock was down.
            mQuickQueue->Remove(&id);
            i = 0;
            continue;
        }
        const Fit fit = AddToDatagram(packet, &datagram);
        if (fit == Fit::Full) break;
        if (fit == Fit::Added) MarkSent(packet, datagram);
        ++i;
    }
    lock.unlock();
    if (datagram.records == 0) return false;
    FinishDatagram(datagram);
    return true;
}

bool CSender::SendPackets() {
    bool leftDue = false;
    return SendNormalPackets(&leftDue);
}

bool CSender::SendNormalPackets(bool* leftDue) {
    *leftDue = false;
    std::unique_lock<std::mutex> lock(mNormalLock);
    if (mNormalQueue->IsEmpty()) return false;
    Assembly datagram;
    BeginDatagram(&datagram);
    ChooseDestination(mNormalQueue, &datagram);
    // By index, so that changes made while the lock is down for a failure
    // notice can at worst delay an element to the next pass.
    for (int i = 0; i < mNormalQueue->GetSize();) {
        CReliablePacket* packet = mNormalQueue->GetDataAt(i);
        const bool reliable = packet->IsReliable();
        if (reliable && !SendDue(packet->mResendDelay, packet->mLastSent, datagram.now)) {
            ++i;
            continue;
        }
        if (reliable && packet->mSendsLeft <= 0) {
            const unsigned int id = packet->mPacketId;
            const IPAddress failed = packet->mAddress;
            RemoveFromNormal(packet);
            lock.unlock();
            NotifyFailure(id, failed);
            lock.lock();
            continue;
        }
        const Fit fit = AddToDatagram(packet, &datagram);
        *leftDue = *leftDue || fit != Fit::Added;
        if (fit == Fit::Full) break;
        if (fit == Fit::Added && !reliable) {
            RemoveFromNormal(packet);
            continue;
        }
        if (fit == Fit::Added) MarkSent(packet, datagram);
        ++i;
    }
    lock.unlock();
    if (datagram.records == 0) return false;
    FinishDatagram(datagram);
    return true;
}

void CSender::endThread() {
    mStopRequested = true;
    SignalThread();
    if (mThread.joinable()) mThread.join();
}

void CSender::WaitForWork(unsigned int millis) {
    const long long micros = GetClock()->MicrosUntil(std::min(millis, kLongestTransportSleepMs));
    std::unique_lock<std::mutex> lock(mWakeLock);
    mWakeSignal.wait_for(lock, std::chrono::microseconds(micros), [this] { return mWoken || mStopRequested; });
    mWoken = false;
}

void CSender::Thread_func(void* arg) {
    auto* sender = static_cast<CSender*>(arg);
    while (!sender->mStopRequested) {
        unsigned int wait = 0;
        {
            std::lock_guard<std::mutex> pass(sender->mPassLock);
            sender->ProcessSender();
            // Never past one resend delay: a record sent on another thread
            // meanwhile falls due no sooner.
            wait = std::min(sender->MillisToNextPass(), sender->mResendDelay + 1);
        }
        // A record queued from here on either leaves nothing due or sets the
        // wake flag, which ends the sleep at once.
        sender->WaitForWork(wait);
    }
    sender->mThreadEnded = true;
}
