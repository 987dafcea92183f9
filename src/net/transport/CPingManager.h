#pragma once

#include <mutex>

#include "net/transport/CContainer.h"
#include "net/transport/CContainerData.h"
#include "net/transport/IPAddress.h"

class CNetSetting;
class CReceiver;
class CSender;
class CTransportClock;

// One watched peer, keyed by its address.
class CPingRegisterData : public CContainerData {
public:
    CPingRegisterData() = default;

    void* GetKey() override { return &mPeer; }

    IPAddress mPeer;
    unsigned int mLastTime = 0;  // last sign of life or last ping sent
    unsigned short mPingsSent = 0;
};

// Pings watched peers that fall silent and reports the ones that stay
// silent through every ping. The lock is released around every call into
// the sender and the receiver.
class CPingManager {
public:
    // Peers registered from the wire cannot grow the list past this.
    static constexpr int kMaxRegistrations = 1024;

    CPingManager() = default;
    virtual ~CPingManager();

    CPingManager(const CPingManager&) = delete;
    CPingManager& operator=(const CPingManager&) = delete;

    virtual bool Init(CNetSetting* setting);
    void SetClock(CTransportClock* clock) { mClock = clock; }

    // False when already registered (or the list is full).
    bool Register(const IPAddress* peer);
    void DeRegister(const IPAddress* peer);
    void UpdatePing(const IPAddress* peer);
    // Every peer whose port (network order) is `port`.
    void UpdatePing(unsigned short port);
    void Process(CSender* sender, CReceiver* receiver);
    // Milliseconds until Process would ping or give up on a peer; kNothingDue
    // when nobody is watched.
    unsigned int MillisToNextPing();
    static constexpr unsigned int kNothingDue = 0xFFFFFFFFu;

    bool IsRegistered(const IPAddress* peer);
    int GetRegisteredCount();

private:
    unsigned int Now() const;

    unsigned int mTimeOut = 0;
    unsigned short mRetries = 0;
    std::mutex mLock;
    CContainer<CPingRegisterData, IPAddress>* mRegistrations = nullptr;
    CTransportClock* mClock = nullptr;
};
