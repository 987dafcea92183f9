#include "net/transport/CReceiver.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "net/transport/CNetSetting.h"
#include "net/transport/CNetwork.h"
#include "net/transport/CPingManager.h"
#include "net/transport/CSender.h"
#include "net/transport/CTransportClock.h"

namespace {
constexpr const char* kTag = "CReceiver";
}

CReceiver::CReceiver() {
    mAcksToSend.reserve(kMostAcksHeld);
    mAcksReceived.reserve(kMostAcksHeld);
    // The socket layer writes whole receives straight into these buffers.
    for (CBitStream* buffers : {mDatagrams, mApplicationDatagrams})
        for (int i = 0; i < CNetwork::kMostReceived; ++i)
            if (buffers[i].GetByteBuffer().GetBufferSize() < static_cast<unsigned>(CNetwork::kReceiveBytes))
                buffers[i].ResizeBits(8u * CNetwork::kReceiveBytes);
}

CReceiver::~CReceiver() {
    delete mPingManager;
    {
        std::lock_guard<SpinningMutex> lock(mQueueLock);
        delete mReceivedQueue;
        mReceivedQueue = nullptr;
    }
}

bool CReceiver::Init(CNetSetting* setting, CNetwork* network, CSender* sender) {
    if (!network || !sender || !setting) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "Cannot Init receviver without network or sender");
        return false;
    }
    if (mPingManager) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "receiver started twice");
        return false;
    }
    mNetwork = network;
    mSender = sender;
    mPingManager = new CPingManager();
    mPingManager->SetClock(mClock);
    mReceivedQueue = new CReceiveQueue();
    mPingManager->Init(setting);
    mIsServer = setting->mServerAddress.host == 0;
    mProcessingThread = setting->mReceivingThread;
    const unsigned int horizon =
        static_cast<unsigned int>(setting->mReliablePacketRetry) * setting->mReliablePacketDelay + kHistorySlackMs;
    mHistory.reset(new CPeerHistories(horizon, kHistoryLimit, kMaxStrangerHistories, kStrangerEntries));
    return true;
}

void CReceiver::SetClock(CTransportClock* clock) {
    mClock = clock;
    if (mPingManager) mPingManager->SetClock(clock);
}

void CReceiver::Process() { Step(false, 0); }

void CReceiver::ProcessWaiting(long long waitMicros) { Step(true, waitMicros); }

unsigned int CReceiver::MillisToNextCheck() {
    return mPingManager ? mPingManager->MillisToNextPing() : CPingManager::kNothingDue;
}

namespace {

void* ReceiveBuffer(CBitStream& datagram) {
    datagram.Reset();
    datagram.SetMaxSizes(CNetwork::kReceiveBytes, CNetwork::kReceiveBytes);
    return datagram.GetBytePtr();
}

// The receive's slots, pointed at `buffers`.
void PointAt(CBitStream* buffers, CNetwork::IncomingDatagram* slots) {
    for (int i = 0; i < CNetwork::kMostReceived; ++i) slots[i].data = ReceiveBuffer(buffers[i]);
}

// The answers to the datagrams of one receive leave together.
class AnswerBatch {
public:
    AnswerBatch(CSender* sender, bool hold) : mSender(sender), mHold(hold) { mSender->BeginBatch(); }
    ~AnswerBatch() { mSender->EndBatch(mHold); }
    AnswerBatch(const AnswerBatch&) = delete;
    AnswerBatch& operator=(const AnswerBatch&) = delete;

private:
    CSender* mSender;
    bool mHold;
};

}  // namespace

void CReceiver::Step(bool ownWait, long long waitMicros) {
    if (!mPingManager) return;
    {
        std::lock_guard<std::mutex> step(mStepLock);
        mPingManager->Process(mSender, this);
    }
    if (ownWait && mProcessingThread && waitMicros != 0 && ApplicationReadsSocket()) {
        mNetwork->WaitWithoutSocket(waitMicros < 0 ? kApplicationTurnMicros
                                                   : std::min(waitMicros, kApplicationTurnMicros));
        return;
    }
    CNetwork::IncomingDatagram received[CNetwork::kMostReceived];
    PointAt(mDatagrams, received);
    const int count = ownWait ? mNetwork->ListenForMany(received, CNetwork::kMostReceived, waitMicros)
                              : mNetwork->ListenMany(received, CNetwork::kMostReceived);
    HandleReceived(mDatagrams, received, count, false);
}

bool CReceiver::ApplicationReadsSocket() {
    const unsigned int reads = mApplicationReads.load(std::memory_order_relaxed);
    const bool reading = reads != mApplicationReadsSeen;
    mApplicationReadsSeen = reads;
    return reading;
}

void CReceiver::HandleReceived(CBitStream* buffers, const CNetwork::IncomingDatagram* received, int count,
                               bool holdAnswers) {
    if (count <= 0) return;
    std::lock_guard<std::mutex> step(mStepLock);
    AnswerBatch batch(mSender, holdAnswers);
    for (int i = 0; i < count; ++i)
        if (received[i].length > 0) HandleDatagram(buffers[i], received[i].length, received[i].from);
}

void CReceiver::HandleDatagram(CBitStream& datagram, int received, const IPAddress& from) {
    // A client hears its server on the server's port, from whichever of the
    // server's hosts answered.
    if (mIsServer)
        mPingManager->UpdatePing(&from);
    else
        mPingManager->UpdatePing(from.port);

    datagram.SetMaxReadBytePosition(static_cast<unsigned>(received));
    datagram.SetBytePosition(0);
    int count = 0;
    if (!datagram.Read(&count)) return;
    mCurrentRecord.mAddress = from;
    mFromRegistered = mPingManager->IsRegistered(&from);
    mMadeRoom = false;
    // Every record takes at least its length and header from the datagram,
    // so a hostile count ends with the bytes.
    for (int record = 0; record < count; ++record) {
        unsigned int length = 0;
        if (!datagram.Read(&length)) return;
        const unsigned int left = datagram.GetReadBitsLeft() / 8;
        if (length < kTransportHeaderBytes || length > left) return;
        mCurrentRecord.SetPayload(datagram.GetBytePtr(), length);
        datagram.SetBytePosition(datagram.GetBytePosition() + length);
        HandleRecord(from);
    }
    FlushAcknowledgements(from);
}

template <typename Fill>
bool CReceiver::Deliver(Fill fill, bool bounded) {
    std::unique_lock<SpinningMutex> lock(mQueueLock);
    if (bounded && mReceivedQueue->GetSize() >= kMaxQueued) return false;
    CReceivedPacket* entry = mReceivedQueue->Take();
    if (!entry) return false;
    fill(entry);
    mReceivedQueue->PushBack(entry);
    const bool onSocket = mApplicationWaiting;
    // One wake-up ends the wait: the entries after it need none.
    mApplicationWaiting = false;
    const bool waiters = mQueueWaiters > 0;
    lock.unlock();
    SignalQueued(onSocket, waiters);
    return true;
}

bool CReceiver::DeliverCurrent() {
    return Deliver([this](CReceivedPacket* entry) { MakeRecievePacket(entry, kTransportHeaderBytes); });
}

void CReceiver::FlushAcknowledgements(const IPAddress& from) {
    mAnswerRoom = -1;
    if (mAcksToSend.size() > 0) {
        mSender->SendPacketAcks(mAcksToSend.data(), static_cast<int>(mAcksToSend.size()), &from);
        mAcksToSend.clear();
    }
    const int received = static_cast<int>(mAcksReceived.size());
    if (received == 0) return;
    bool notify[kMostAcksHeld];
    mSender->RemovePacketsAndCheckNotification(mAcksReceived.data(), received, &from, notify);
    // Past the queue's bound, as failure notices are: the packet has left
    // the sender, so a notice dropped here would never come again, and such
    // notices are bounded by the packets the sender holds.
    for (int i = 0; i < received; ++i)
        if (notify[i])
            Deliver(
                [&](CReceivedPacket* entry) {
                    entry->mType = PACKET_TYPE_ACKNOWLEDGE;
                    entry->mAddress = from;
                    entry->mPacketId = mAcksReceived[static_cast<std::size_t>(i)];
                    entry->SetPayload(nullptr, 0);
                },
                false);
    mAcksReceived.clear();
}

void CReceiver::HandleRecord(const IPAddress& from) {
    CBitStream& record = mCurrentRecord.mStream;
    int type = 0;
    unsigned int id = 0;
    record.Read(&type);
    record.Read(&id);
    mCurrentRecord.mPacketId = id;
    const bool reliable = type == PACKET_TYPE_RELIABLE || type == PACKET_TYPE_PING_REGISTER;
    // A plain acknowledgement joins the run before it; anything else, or a
    // full run, lets the runs go first, so that the effects keep the
    // records' order.
    const bool bareAck = type == PACKET_TYPE_ACKNOWLEDGE && mCurrentRecord.GetPayloadSize() == kTransportHeaderBytes;
    if ((!reliable && !mAcksToSend.empty()) || (!bareAck && !mAcksReceived.empty()) ||
        mAcksToSend.size() == kMostAcksHeld || mAcksReceived.size() == kMostAcksHeld)
        FlushAcknowledgements(from);

    switch (type) {
        case PACKET_TYPE_PING_REGISTER:
            mFromRegistered = mPingManager->Register(&from) || mFromRegistered;
            [[fallthrough]];
        case PACKET_TYPE_RELIABLE:
            mCurrentRecord.mType = static_cast<EPacketType>(type);
            HandleReliable(from, id);
            return;
        case PACKET_TYPE_NON_RELIABLE:
            mCurrentRecord.mType = PACKET_TYPE_NON_RELIABLE;
            DeliverCurrent();
            return;
        case PACKET_TYPE_ACKNOWLEDGE:
            mCurrentRecord.mType = PACKET_TYPE_ACKNOWLEDGE;
            if (bareAck)
                mAcksReceived.push_back(id);
            else if (mSender->RemovePacketAndCheckNotification(id, &from))
                DeliverCurrent();
            return;
        case PACKET_TYPE_PING: mSender->SendPingAck(&from); return;
        case PACKET_TYPE_PING_DEREGISTER: mPingManager->DeRegister(&from); return;
        default:
            // Ping answers only refresh liveness, done for the whole datagram.
            return;
    }
}

void CReceiver::HandleReliable(const IPAddress& from, unsigned int id) {
    const unsigned int now = Now();
    switch (mHistory->Check(from, id, mFromRegistered, now)) {
        case CPeerHistories::Verdict::Wait: return;
        case CPeerHistories::Verdict::Repeat:
            // Acknowledged again: the first acknowledgement was lost.
            break;
        case CPeerHistories::Verdict::New:
            // Left unacknowledged when it cannot be queued, so that it
            // comes again.
            if (!HasAnswerRoom(from) || !DeliverCurrent()) return;
            mHistory->Add(from, id, mFromRegistered, now);
            break;
    }
    if (mAnswerRoom > 0) --mAnswerRoom;
    mAcksToSend.push_back(id);
}

bool CReceiver::HasAnswerRoom(const IPAddress& from) {
    // Nobody else queues answers to this peer while the step lock is held,
    // and the sender's passes only make room.
    if (mAnswerRoom < 0) mAnswerRoom = mSender->GetAnswerRoom(from);
    if (mAnswerRoom > 0 || mMadeRoom) return mAnswerRoom > 0;
    // The answers to one receive may outgrow the cap: those queued leave
    // now where the gate lets them, once a datagram.
    mMadeRoom = true;
    FlushAcknowledgements(from);
    mSender->PassNow();
    mAnswerRoom = mSender->GetAnswerRoom(from);
    return mAnswerRoom > 0;
}

unsigned int CReceiver::Now() const { return (mClock ? mClock : CTransportClock::System())->Now(); }

void CReceiver::MakeRecievePacket(CReceivedPacket* packet, unsigned int headerEnd) {
    const unsigned int length = mCurrentRecord.GetPayloadSize();
    const unsigned int start = headerEnd < length ? headerEnd : length;
    packet->mType = mCurrentRecord.mType;
    packet->mAddress = mCurrentRecord.mAddress;
    packet->mPacketId = mCurrentRecord.mPacketId;
    packet->SetPayload(mCurrentRecord.mStream.GetByteBuffer().GetBuffer() + start, length - start);
}

bool CReceiver::GetPacket(CReceivedPacket* out) {
    if (!out || !mReceivedQueue) return false;
    mSender->SendHeldAnswers();
    std::lock_guard<SpinningMutex> lock(mQueueLock);
    return TakeOldest(out);
}

// Outside the lock, so that the woken thread does not wait for it at once.
void CReceiver::SignalQueued(bool onSocket, bool waiters) {
    // Only a wait on the socket needs its wake-up written, and only a wait
    // on the condition its signal, which takes a lock of its own.
    if (onSocket) mNetwork->WakeApplication();
    if (waiters) mQueueSignal.notify_one();
}

bool CReceiver::WaitPacket(CReceivedPacket* out, unsigned int waitMillis) {
    if (!out || !mReceivedQueue) return false;
    mSender->SendHeldAnswers();
    std::unique_lock<SpinningMutex> lock(mQueueLock);
    // A packet already waiting needs neither the clock nor the socket.
    if (TakeOldest(out)) return true;
    lock.unlock();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMillis);
    std::unique_lock<std::mutex> onSocket(mApplicationWaitLock, std::try_to_lock);
    const bool readsSocket = onSocket.owns_lock() && mNetwork->HasApplicationWait();
    lock.lock();
    while (!TakeOldest(out)) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return false;
        if (!readsSocket) {
            ++mQueueWaiters;
            mQueueSignal.wait_until(lock, deadline);
            --mQueueWaiters;
            continue;
        }
        mApplicationWaiting = true;
        lock.unlock();
        // Held for a reply to what was received here, not for this wait.
        mSender->SendHeldAnswers();
        CNetwork::IncomingDatagram received[CNetwork::kMostReceived];
        PointAt(mApplicationDatagrams, received);
        const long long micros = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now).count() + 1;
        // One thread at a time here (the application-wait lock): no
        // read-modify-write needed.
        mApplicationReads.store(mApplicationReads.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        const int count = mNetwork->ListenManyAsApplication(received, CNetwork::kMostReceived, micros);
        lock.lock();
        mApplicationWaiting = false;
        if (count <= 0) continue;
        lock.unlock();
        HandleReceived(mApplicationDatagrams, received, count, mProcessingThread);
        lock.lock();
    }
    return true;
}

bool CReceiver::TakeOldest(CReceivedPacket* out) {
    CReceivedPacket* entry = mReceivedQueue->Front();
    if (!entry) return false;
    out->mType = entry->mType;
    out->mAddress = entry->mAddress;
    out->mPacketId = entry->mPacketId;
    out->TakePayload(*entry);
    mReceivedQueue->PopFront();
    return true;
}

void CReceiver::QueueNotice(EPacketType type, unsigned int id, const IPAddress* address) {
    if (!address || !mReceivedQueue) return;
    std::unique_lock<SpinningMutex> lock(mQueueLock);
    CReceivedPacket* entry = mReceivedQueue->Take();
    if (!entry) return;
    entry->mType = type;
    entry->mAddress = *address;
    entry->mPacketId = id;
    entry->SetPayload(nullptr, 0);
    mReceivedQueue->PushFront(entry);
    const bool onSocket = mApplicationWaiting;
    mApplicationWaiting = false;
    const bool waiters = mQueueWaiters > 0;
    lock.unlock();
    SignalQueued(onSocket, waiters);
}

void CReceiver::AddSendFailPacket(EPacketType type, unsigned int id, const IPAddress* address) {
    QueueNotice(type, id, address);
}

void CReceiver::AddPingFailPacket(const IPAddress* address) {
    if (!address || !mPingManager) return;
    QueueNotice(PACKET_TYPE_PING_FAILED, 0, address);
    mPingManager->DeRegister(address);
}

bool CReceiver::RegisterPing(IPAddress* address) {
    if (!address || !mPingManager || !mPingManager->Register(address)) return false;
    mSender->SendPingRegisterPacket(address);
    // The processing thread may be asleep with nobody to watch.
    if (mProcessingThread) mNetwork->Wake();
    return true;
}

void CReceiver::DeRegisterPing(IPAddress* address) {
    if (!address || !mPingManager) return;
    mPingManager->DeRegister(address);
    mSender->SendPingDeRegisterPacket(address);
}

void CReceiver::AddInHistory(const IPAddress* address, unsigned int id) {
    if (address && mHistory) mHistory->Add(*address, id, mPingManager->IsRegistered(address), Now());
}

bool CReceiver::IsInHistory(const IPAddress* address, unsigned int id) {
    return address && mHistory && mHistory->Contains(*address, id);
}

int CReceiver::GetQueuedCount() {
    if (!mReceivedQueue) return 0;
    std::lock_guard<SpinningMutex> lock(mQueueLock);
    return mReceivedQueue->GetSize();
}
