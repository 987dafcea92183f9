#pragma once

// A UDP relay on loopback between one client and one server that loses,
// duplicates and reorders datagrams by a seeded plan, for testing reliable
// delivery. Header-only so that tests build it into themselves; main.cpp
// wraps it as a program.
//
// Datagrams from the server's port go to the client, everything else goes
// to the server, and the client is whoever sent last from elsewhere.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace faultproxy {

enum class Direction { ToServer = 0, ToClient = 1 };

struct FaultPlan {
    double loss = 0;       // chance a datagram is dropped
    double duplicate = 0;  // chance it is sent twice
    double reorder = 0;    // chance it is held back behind the next one
    bool dead = false;     // drop everything
};

struct Counts {
    int forwarded = 0;  // datagrams sent on, duplicates included
    int dropped = 0;
    int duplicated = 0;
    int reordered = 0;
};

class FaultProxy {
public:
    explicit FaultProxy(unsigned seed = 1) : mRandom(seed) {}
    ~FaultProxy() {
        Stop();
        if (mSocket >= 0) ::close(mSocket);
    }

    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    // Listens on `listenPort` of loopback (0: one the system picks) and
    // relays to the server at loopback `serverPort`; ports in host order.
    bool Open(unsigned short serverPort, unsigned short listenPort = 0) {
        mSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (mSocket < 0) return false;
        sockaddr_in address = Loopback(listenPort);
        if (::bind(mSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) return false;
        socklen_t size = sizeof address;
        ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &size);
        mPort = ntohs(address.sin_port);
        mServer = Loopback(serverPort);
        return true;
    }

    unsigned short Port() const { return mPort; }

    void SetPlan(Direction direction, const FaultPlan& plan) {
        std::lock_guard<std::mutex> lock(mLock);
        mPlans[Index(direction)] = plan;
    }

    Counts GetCounts(Direction direction) {
        std::lock_guard<std::mutex> lock(mLock);
        return mCounts[Index(direction)];
    }

    // Relays every datagram waiting, waiting at most `waitMicros` for the
    // first; held-back datagrams go out when nothing else came. The number
    // received.
    int Pump(int waitMicros = 0) {
        std::lock_guard<std::mutex> lock(mLock);
        int received = 0;
        for (;;) {
            pollfd wait{};
            wait.fd = mSocket;
            wait.events = POLLIN;
            timespec timeout{};
            if (received == 0 && waitMicros > 0) {
                timeout.tv_sec = waitMicros / 1000000;
                timeout.tv_nsec = static_cast<long>(waitMicros % 1000000) * 1000;
            }
            if (::ppoll(&wait, 1, &timeout, nullptr) <= 0) break;
            unsigned char buffer[65536];
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const ssize_t length =
                ::recvfrom(mSocket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
            if (length < 0) break;
            ++received;
            const bool fromServer =
                from.sin_port == mServer.sin_port && from.sin_addr.s_addr == mServer.sin_addr.s_addr;
            if (!fromServer) {
                mClient = from;
                mHaveClient = true;
            }
            if (fromServer && !mHaveClient) continue;
            Relay(fromServer ? Direction::ToClient : Direction::ToServer,
                  std::vector<unsigned char>(buffer, buffer + length));
        }
        if (received == 0)
            for (int i = 0; i < 2; ++i) ReleaseHeld(static_cast<Direction>(i));
        return received;
    }

    // Pumps on a thread of its own until Stop.
    void Start() {
        mStop = false;
        mThread = std::thread([this] {
            while (!mStop) Pump(1000);
        });
    }
    void Stop() {
        mStop = true;
        if (mThread.joinable()) mThread.join();
    }

private:
    static int Index(Direction direction) { return static_cast<int>(direction); }

    static sockaddr_in Loopback(unsigned short port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }

    bool Chance(double probability) {
        return probability > 0 && std::uniform_real_distribution<double>(0, 1)(mRandom) < probability;
    }

    void Send(Direction direction, const std::vector<unsigned char>& datagram) {
        const sockaddr_in& to = direction == Direction::ToServer ? mServer : mClient;
        ::sendto(mSocket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        ++mCounts[Index(direction)].forwarded;
    }

    void ReleaseHeld(Direction direction) {
        std::vector<std::vector<unsigned char>>& held = mHeld[Index(direction)];
        for (const auto& datagram : held) Send(direction, datagram);
        held.clear();
    }

    void Relay(Direction direction, std::vector<unsigned char> datagram) {
        const FaultPlan& plan = mPlans[Index(direction)];
        Counts& counts = mCounts[Index(direction)];
        if (plan.dead || Chance(plan.loss)) {
            ++counts.dropped;
            return;
        }
        const bool twice = Chance(plan.duplicate);
        if (Chance(plan.reorder)) {
            ++counts.reordered;
            if (twice) ++counts.duplicated;
            if (twice) mHeld[Index(direction)].push_back(datagram);
            mHeld[Index(direction)].push_back(std::move(datagram));
            return;
        }
        Send(direction, datagram);
        if (twice) {
            ++counts.duplicated;
            Send(direction, datagram);
        }
        // What was held back goes out behind the one that overtook it.
        ReleaseHeld(direction);
    }

    std::mutex mLock;
    std::mt19937 mRandom;
    int mSocket = -1;
    unsigned short mPort = 0;
    sockaddr_in mServer{};
    sockaddr_in mClient{};
    bool mHaveClient = false;
    FaultPlan mPlans[2];
    Counts mCounts[2];
    std::vector<std::vector<unsigned char>> mHeld[2];
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

}  // namespace faultproxy
