// A pair of transport cores on loopback for the real-clock benchmarks: a
// server whose application runs on a thread of its own, and a client.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "harness/TransportFakes.h"
#include "net/transport/CNetCore.h"

namespace bench {

using transport_test::LoopbackAddress;
using transport_test::StartOnFreePort;

// A server core that echoes or counts the reliable packets it gets, on a
// thread of its own, and a client core talking to it. Application-driven
// cores have no threads of their own and a select timeout of 0: the
// application's waits and steps are theirs.
class TintpoolPair {
public:
    enum class Mode { Echo, Count };
    enum class Threads { On, ApplicationDriven };

    TintpoolPair(Mode mode, unsigned latency, Threads threads = Threads::On) : mMode(mode) {
        for (CNetSetting* setting : {&serverSetting, &clientSetting}) {
            setting->mLatency = latency;
            if (threads == Threads::On) continue;
            setting->mReceivingThread = false;
            setting->mSendingThread = false;
            setting->mSelectTimeOut = 0;
        }
    }
    bool ApplicationDriven() const { return !clientSetting.mReceivingThread; }
    ~TintpoolPair() {
        mStop = true;
        if (mThread.joinable()) mThread.join();
        client.Close();
        server.Close();
    }
    bool Start(bool withClient = true) {
        if (!StartOnFreePort(server, serverSetting)) return false;
        mThread = std::thread([this] { ServeLoop(); });
        if (!withClient) return true;
        clientSetting.mServerAddress = LoopbackAddress(server.GetSendingPort());
        return StartOnFreePort(client, clientSetting);
    }
    long Served() const { return mServed.load(); }

    CNetSetting serverSetting, clientSetting;
    CNetCore server, client;

private:
    void ServeLoop() {
        CReceivedPacket packet;
        while (!mStop) {
            if (!server.WaitPacket(&packet, 5) || packet.mType != PACKET_TYPE_RELIABLE) continue;
            ++mServed;
            if (mMode != Mode::Echo) continue;
            packet.mStream.SetBytePosition(packet.GetPayloadSize());
            while (!mStop && server.PushPacket(PACKET_TYPE_RELIABLE, false, &packet.mStream, &packet.mAddress) == 0) {
                server.Process();
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
    }

    Mode mMode;
    std::atomic<bool> mStop{false};
    std::atomic<long> mServed{0};
    std::thread mThread;
};

}  // namespace bench
