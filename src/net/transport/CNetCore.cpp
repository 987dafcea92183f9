#include "net/transport/CNetCore.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "net/transport/CBitStream.h"
#include "net/transport/CNetSetting.h"
#include "net/transport/CNetwork.h"
#include "net/transport/CReceiver.h"
#include "net/transport/CSender.h"
#include "net/transport/CTransportClock.h"
#include "net/transport/CVersion.h"

static_assert(CNetCore::kLargestPacketSize == static_cast<unsigned int>(CNetwork::kReceiveBytes),
              "a datagram is never larger than a receive");

namespace {

constexpr const char* kTag = "CNetCore";
constexpr engine::LogPriority kInfo = engine::LogPriority::Info;
constexpr const char* kNotStarted = "Netcore not initialize,called Init().";
constexpr const char* kRule = "#################################### Netcore#######################################";

const char* YesNo(bool value) { return value ? "TRUE" : "FALSE"; }

}  // namespace

CNetCore::~CNetCore() { Close(); }

bool CNetCore::Started(bool log) const {
    if (mReceiver) return true;
    if (log) engine::logPrint(engine::LogPriority::Warn, kTag, "%s", kNotStarted);
    return false;
}

bool CNetCore::Init(CNetSetting* setting) {
    if (!setting) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "Unable to create netcore object as aNetSetting is null");
        return false;
    }
    if (mNetwork) Close();
    mServerAddress = setting->mServerAddress.host != 0 ? setting->mServerAddress : IPAddress();

    mNetwork = new CNetwork();
    if (!mNetwork->Init(*setting)) {
        Close();
        return false;
    }
    mSendingPort = setting->mPort;
    if (setting->mPacketSize < 32) setting->mPacketSize = 64;
    if (setting->mPacketSize > kLargestPacketSize) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "Packet Size %u over the %u bytes a receive takes, %u used",
                         setting->mPacketSize, kLargestPacketSize, kLargestPacketSize);
        setting->mPacketSize = kLargestPacketSize;
    }
    setting->mMaxDataSize = MaxDataSizeFor(setting->mPacketSize);
    mMaxPayload = MaxPayloadFor(setting->mMaxDataSize);

    LogBanner(*setting);
    CTransportClock* clock = mClock ? mClock : &mOwnClock;
    clock->Start();

    mSender = new CSender();
    mSender->SetClock(clock);
    CReceiver* receiver = new CReceiver();
    receiver->SetClock(clock);
    if (!mSender->Init(setting, mNetwork, receiver) || !receiver->Init(setting, mNetwork, mSender)) {
        delete receiver;
        Close();
        return false;
    }
    // Published last: a set receiver is what marks the core as started.
    mReceiver = receiver;
    if (setting->mReceivingThread) {
        mStopThread = false;
        mThreadEnd = false;
        mThread = std::thread(Thread_func, this);
    }
    return true;
}

void CNetCore::LogBanner(const CNetSetting& setting) const {
    const bool client = mServerAddress.host != 0;
    engine::logPrint(kInfo, kTag, "%s", kRule);
    engine::logPrint(kInfo, kTag, "NetCore Version : %s", GetNetCoreVersion()->GetString());
    engine::logPrint(kInfo, kTag, "Running As :%s", client ? "CLIENT" : "SERVER");
    engine::logPrint(kInfo, kTag, "Receiving Thread:%s", YesNo(setting.mReceivingThread));
    engine::logPrint(kInfo, kTag, "Sending Thread:%s", YesNo(setting.mSendingThread));
    if (client) engine::logPrint(kInfo, kTag, "Server IP :%s", mServerAddress.GetString());
    engine::logPrint(kInfo, kTag, "Port Range:%s", setting.mPorts.GetString());
    engine::logPrint(kInfo, kTag, "Sending/Receiving Port :%u", static_cast<unsigned>(mSendingPort));
    engine::logPrint(kInfo, kTag, "Latency :%u", setting.mLatency);
    engine::logPrint(kInfo, kTag, "Packet Size :%u", setting.mPacketSize);
    engine::logPrint(kInfo, kTag, "Select Timeout :%u", setting.mSelectTimeOut);
    engine::logPrint(kInfo, kTag, "Reliable Packet Delay :%u", setting.mReliablePacketDelay);
    engine::logPrint(kInfo, kTag, "Reliable Packet Retry :%u", static_cast<unsigned>(setting.mReliablePacketRetry));
    engine::logPrint(kInfo, kTag, "Ping Packet Time out :%u", setting.mPingPacketTimeOut);
    engine::logPrint(kInfo, kTag, "Ping Packet Retry :%u", static_cast<unsigned>(setting.mPingPacketRetry));
    engine::logPrint(kInfo, kTag, "%s", kRule);
}

void CNetCore::Close() {
    mStopThread = true;
    if (mNetwork) mNetwork->Wake();
    if (mThread.joinable()) mThread.join();
    if (mSender) mSender->endThread();
    // The sender's last pass may still post failure notices to the receiver,
    // so the receiver goes after it.
    delete mSender;
    mSender = nullptr;
    delete mReceiver;
    mReceiver = nullptr;
    if (mNetwork) mNetwork->Close();
    delete mNetwork;
    mNetwork = nullptr;
    mSendingPort = 0;
    mMaxPayload = 0;
    mServerAddress = IPAddress();
}

unsigned int CNetCore::PushPacket(EPacketType type, bool notifyOnAck, CBitStream* payload, const IPAddress* to) {
    if (!Started(true)) return 0;
    if (payload) {
        if (payload->GetBytePosition() > mMaxPayload) {
            engine::logPrint(engine::LogPriority::Warn, kTag, "Netcore canot send packet with size %u.", mMaxPayload);
            return 0;
        }
        payload->SetMaxReadBytePosition(payload->GetBytePosition());
    }
    if (!to) {
        if (mServerAddress.host == 0) {
            engine::logPrint(engine::LogPriority::Warn, kTag, "Server must specify detination address in PushPacket()");
            return 0;
        }
        to = &mServerAddress;
    }
    return mSender->SendPacket(type, notifyOnAck, payload, to);
}

bool CNetCore::PollPacket(CReceivedPacket* out) { return Started(true) && mReceiver->GetPacket(out); }

bool CNetCore::WaitPacket(CReceivedPacket* out, unsigned int waitMillis) {
    if (!Started(true)) return false;
    if (mThread.joinable()) return mReceiver->WaitPacket(out, waitMillis);
    return StepUntilPacket(out, waitMillis);
}

bool CNetCore::StepUntilPacket(CReceivedPacket* out, unsigned int waitMillis) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMillis);
    while (!mReceiver->GetPacket(out)) {
        const long long left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left < 0) return false;
        mReceiver->ProcessWaiting(MicrosToNextStep(left));
        mSender->Process();
    }
    return true;
}

long long CNetCore::MicrosToNextStep(long long longest) const {
    unsigned int millis = mReceiver->MillisToNextCheck();
    if (!mSender->IsThreaded()) millis = std::min(millis, mSender->MillisToNextPass());
    return std::min(longest, mSender->GetClock()->MicrosUntil(std::min(millis, kLongestTransportSleepMs)));
}

bool CNetCore::RegisterPing(IPAddress* peer) { return peer && Started(true) && mReceiver->RegisterPing(peer); }

void CNetCore::DeRegisterPing(IPAddress* peer) {
    if (peer && Started(true)) mReceiver->DeRegisterPing(peer);
}

void CNetCore::CancelSendingTo(IPAddress* peer) {
    if (Started(false)) mSender->RemovePacket(peer);
}

void CNetCore::Process() {
    if (Started(true) && !mThread.joinable()) ProcessNetCore();
}

void CNetCore::ProcessNetCore() {
    mReceiver->Process();
    mSender->Process();
}

void CNetCore::Thread_func(void* arg) {
    auto* core = static_cast<CNetCore*>(arg);
    while (!core->mStopThread) {
        // A push or a stop from here on wakes the socket layer's wait.
        core->mReceiver->ProcessWaiting(core->MicrosToNextStep(kLongestTransportSleepMs * 1000LL));
        // Answers the application held and did not send in time end the
        // wait through the socket layer's timer.
        core->mSender->SendHeldAnswers();
        core->mSender->PassIfAsked();
        core->mSender->Process();
    }
    core->mThreadEnd = true;
}
