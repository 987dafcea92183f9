#include "net/transport/CPingManager.h"

#include "engine/core/Log.h"
#include "net/transport/CNetSetting.h"
#include "net/transport/CReceiver.h"
#include "net/transport/CSender.h"
#include "net/transport/CTransportClock.h"

namespace {
constexpr const char* kTag = "CPingManager";
}

CPingManager::~CPingManager() {
    std::lock_guard<std::mutex> lock(mLock);
    delete mRegistrations;
    mRegistrations = nullptr;
}

bool CPingManager::Init(CNetSetting* setting) {
    if (!setting) return false;
    std::lock_guard<std::mutex> lock(mLock);
    mTimeOut = setting->mPingPacketTimeOut;
    mRetries = setting->mPingPacketRetry;
    if (!mRegistrations) mRegistrations = new CContainer<CPingRegisterData, IPAddress>();
    return true;
}

unsigned int CPingManager::Now() const { return (mClock ? mClock : CTransportClock::System())->Now(); }

bool CPingManager::Register(const IPAddress* peer) {
    if (!peer) return false;
    std::lock_guard<std::mutex> lock(mLock);
    if (!mRegistrations || mRegistrations->Search(peer)) return false;
    if (mRegistrations->GetSize() >= kMaxRegistrations) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "no room to watch %s", peer->GetString());
        return false;
    }
    CPingRegisterData* entry = mRegistrations->GetEmptyData();
    if (!entry) return false;
    entry->mPeer = *peer;
    entry->mLastTime = 0;
    entry->mPingsSent = 0;
    return mRegistrations->PushBack(entry) != nullptr;
}

void CPingManager::DeRegister(const IPAddress* peer) {
    if (!peer) return;
    std::lock_guard<std::mutex> lock(mLock);
    if (mRegistrations) mRegistrations->Remove(peer);
}

void CPingManager::UpdatePing(const IPAddress* peer) {
    if (!peer) return;
    const unsigned int now = Now();
    std::lock_guard<std::mutex> lock(mLock);
    CPingRegisterData* entry = mRegistrations ? mRegistrations->Search(peer) : nullptr;
    if (!entry) return;
    entry->mPingsSent = 0;
    entry->mLastTime = now;
}

void CPingManager::UpdatePing(unsigned short port) {
    const unsigned int now = Now();
    std::lock_guard<std::mutex> lock(mLock);
    if (!mRegistrations) return;
    for (int i = 0; i < mRegistrations->GetSize(); ++i) {
        CPingRegisterData* entry = mRegistrations->GetDataAt(i);
        if (entry->mPeer.port != port) continue;
        entry->mPingsSent = 0;
        entry->mLastTime = now;
    }
}

void CPingManager::Process(CSender* sender, CReceiver* receiver) {
    const unsigned int now = Now();
    std::unique_lock<std::mutex> lock(mLock);
    if (!mRegistrations) return;
    for (int i = 0; i < mRegistrations->GetSize();) {
        CPingRegisterData* entry = mRegistrations->GetDataAt(i);
        if (TicksSince(entry->mLastTime, now) <= mTimeOut) {
            ++i;
            continue;
        }
        const IPAddress peer = entry->mPeer;
        if (entry->mPingsSent < mRetries) {
            ++entry->mPingsSent;
            lock.unlock();
            if (sender) sender->SendPingPacket(&peer);
            lock.lock();
            // Looked up again: the list may have changed meanwhile.
            if (CPingRegisterData* pinged = mRegistrations->Search(&peer)) pinged->mLastTime = now;
            ++i;
            continue;
        }
        const unsigned short pingsSent = entry->mPingsSent;
        lock.unlock();
        if (receiver) receiver->AddPingFailPacket(&peer);
        lock.lock();
        engine::logPrint(engine::LogPriority::Warn, kTag, "Ping fail for %s after %u try", peer.GetString(),
                         static_cast<unsigned>(pingsSent));
        mRegistrations->Remove(&peer);
        i = 0;
    }
}

unsigned int CPingManager::MillisToNextPing() {
    const unsigned int now = Now();
    std::lock_guard<std::mutex> lock(mLock);
    unsigned int due = kNothingDue;
    if (!mRegistrations) return due;
    for (int i = 0; i < mRegistrations->GetSize() && due > 0; ++i) {
        const unsigned int in = TicksUntilPast(mRegistrations->GetDataAt(i)->mLastTime, mTimeOut, now);
        if (in < due) due = in;
    }
    return due;
}

bool CPingManager::IsRegistered(const IPAddress* peer) {
    std::lock_guard<std::mutex> lock(mLock);
    return peer && mRegistrations && mRegistrations->Search(peer);
}

int CPingManager::GetRegisteredCount() {
    std::lock_guard<std::mutex> lock(mLock);
    return mRegistrations ? mRegistrations->GetSize() : 0;
}
