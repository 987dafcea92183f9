// ENet's side of the loopback comparison: a server host serviced on a
// thread of its own (echoing or counting what arrives) and a client host
// connected to it, serviced by the caller. Each host is serviced by one
// thread only, as ENet requires.
#pragma once

#include <enet/enet.h>

#include <atomic>
#include <thread>
#include <vector>

namespace bench {

class EnetPair {
public:
    enum class Mode { Echo, Count };

    // Reliable packets the client may have in flight, as the transport's
    // own send queue allows.
    static constexpr long kMaxInFlight = 1024;

    explicit EnetPair(Mode mode) : mMode(mode) {}
    ~EnetPair() { Stop(); }
    EnetPair(const EnetPair&) = delete;
    EnetPair& operator=(const EnetPair&) = delete;

    // A server on a free loopback port; with `connect`, a client connected
    // to it. `serviceMillis` is the server thread's wait per service call.
    bool Start(bool connect, unsigned serviceMillis = 1) {
        if (enet_initialize() != 0) return false;
        mInitialised = true;
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = 0;
        mServer = enet_host_create(&address, 4, 1, 0, 0);
        if (!mServer) return false;
        mServerPort = mServer->address.port;
        mServiceMillis = serviceMillis;
        mThread = std::thread([this] { ServeLoop(); });
        if (!connect) return true;
        mClient = enet_host_create(nullptr, 1, 1, 0, 0);
        if (!mClient) return false;
        ENetAddress to{};
        enet_address_set_host(&to, "127.0.0.1");
        to.port = mServerPort;
        mPeer = enet_host_connect(mClient, &to, 1, 0);
        ENetEvent event;
        for (int i = 0; i < 500 && mPeer; ++i)
            if (enet_host_service(mClient, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) return true;
        return false;
    }

    void Stop() {
        mStop = true;
        if (mThread.joinable()) mThread.join();
        if (mClient) enet_host_destroy(mClient);
        if (mServer) enet_host_destroy(mServer);
        mClient = mServer = nullptr;
        if (mInitialised) enet_deinitialize();
        mInitialised = false;
    }

    void Send(const void* bytes, size_t length) {
        enet_peer_send(mPeer, 0, enet_packet_create(bytes, length, ENET_PACKET_FLAG_RELIABLE));
        ++mSent;
    }
    // Sends `bytes` and services the client until the echo comes or
    // `waitMillis` have passed: whether it came.
    bool RoundTrip(const std::vector<unsigned char>& bytes, int waitMillis) {
        Send(bytes.data(), bytes.size());
        enet_host_flush(mClient);
        for (int waits = 0; waits < waitMillis; ++waits)
            if (Receive(1)) return true;
        return false;
    }

    // Services the client for up to `waitMillis`: whether a packet came.
    bool Receive(unsigned waitMillis) {
        ENetEvent event;
        while (enet_host_service(mClient, &event, waitMillis) > 0) {
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            enet_packet_destroy(event.packet);
            return true;
        }
        return false;
    }
    void ServiceClient() {
        ENetEvent event;
        while (enet_host_service(mClient, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }

    bool MayQueue() const { return mSent - mServed.load() < kMaxInFlight; }
    long Served() const { return mServed.load(); }
    unsigned short ServerPort() const { return mServerPort; }

private:
    void ServeLoop() {
        ENetEvent event;
        while (!mStop) {
            for (int got = enet_host_service(mServer, &event, mServiceMillis); got > 0;
                 got = enet_host_service(mServer, &event, 0)) {
                if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
                if (mMode == Mode::Echo)
                    enet_peer_send(
                        event.peer, 0,
                        enet_packet_create(event.packet->data, event.packet->dataLength, ENET_PACKET_FLAG_RELIABLE));
                enet_packet_destroy(event.packet);
                ++mServed;
                if (mMode == Mode::Echo) enet_host_flush(mServer);
            }
        }
    }

    Mode mMode;
    bool mInitialised = false;
    ENetHost* mServer = nullptr;
    ENetHost* mClient = nullptr;
    ENetPeer* mPeer = nullptr;
    unsigned short mServerPort = 0;
    unsigned mServiceMillis = 1;
    std::atomic<bool> mStop{false};
    std::atomic<long> mServed{0};
    long mSent = 0;
    std::thread mThread;
};

}  // namespace bench
