#pragma once

// Stand-ins for the socket layer and the clock, and the datagram format
// built and read independently of the transport, for the transport's tests
// and its fuzz target, and the benchmarks that measure it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "net/transport/CNetCore.h"
#include "net/transport/CNetSetting.h"
#include "net/transport/CNetwork.h"
#include "net/transport/CReceivedPacket.h"
#include "net/transport/CReceiver.h"
#include "net/transport/CSender.h"
#include "net/transport/CTransportClock.h"
#include "net/transport/IPAddress.h"

namespace transport_test {

// Time moves only when told to.
class ManualClock : public CTransportClock {
public:
    void Start() override {}
    unsigned int Now() const override { return mNow.load(); }
    void Set(unsigned int now) { mNow = now; }
    void Advance(unsigned int ms) { mNow += ms; }

private:
    std::atomic<unsigned int> mNow{0};
};

struct Datagram {
    std::vector<unsigned char> bytes;
    IPAddress peer;  // destination when sent, source when received
};

// Keeps what is sent; hands out what the test queued for receiving.
class FakeNetwork : public CNetwork {
public:
    bool Init(CNetSetting&) override { return true; }
    void Close() override {}
    void Send(const void* data, int length, const IPAddress* to) override {
        std::lock_guard<std::mutex> lock(mLock);
        const auto* bytes = static_cast<const unsigned char*>(data);
        mSent.push_back({std::vector<unsigned char>(bytes, bytes + length), to ? *to : IPAddress()});
    }
    void SendMany(const OutgoingDatagram* datagrams, int count) override {
        for (int i = 0; i < count; ++i) Send(datagrams[i].data, datagrams[i].length, &datagrams[i].to);
    }
    void Wake() override { ++mWakes; }
    // One datagram a receive, as a socket under no load gives.
    int ListenForMany(IncomingDatagram* datagrams, int most, long long) override {
        std::lock_guard<std::mutex> lock(mLock);
        if (mIncoming.empty() || most < 1) return 0;
        Datagram next = std::move(mIncoming.front());
        mIncoming.pop_front();
        // Cut at the receive limit, as the socket layer does.
        const size_t length = next.bytes.size() < kReceiveBytes ? next.bytes.size() : kReceiveBytes;
        std::memset(datagrams[0].data, 0, kReceiveBytes);
        if (length > 0) std::memcpy(datagrams[0].data, next.bytes.data(), length);
        datagrams[0].from = next.peer;
        datagrams[0].length = static_cast<int>(length);
        return 1;
    }

    void Receive(std::vector<unsigned char> bytes, const IPAddress& from) {
        std::lock_guard<std::mutex> lock(mLock);
        mIncoming.push_back({std::move(bytes), from});
    }
    std::vector<Datagram> TakeSent() {
        std::lock_guard<std::mutex> lock(mLock);
        std::vector<Datagram> sent;
        sent.swap(mSent);
        return sent;
    }

    int Wakes() const { return mWakes.load(); }

private:
    std::atomic<int> mWakes{0};
    std::mutex mLock;
    std::vector<Datagram> mSent;
    std::deque<Datagram> mIncoming;
};

inline void PutLE32(std::vector<unsigned char>& out, unsigned int value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

inline unsigned int GetLE32(const unsigned char* bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<unsigned int>(bytes[3]) << 24);
}

struct Record {
    int type = 0;
    unsigned int id = 0;
    std::string payload;
};

// A well-formed datagram of these records.
inline std::vector<unsigned char> BuildDatagram(const std::vector<Record>& records) {
    std::vector<unsigned char> out;
    PutLE32(out, static_cast<unsigned int>(records.size()));
    for (const Record& record : records) {
        PutLE32(out, static_cast<unsigned int>(8 + record.payload.size()));
        PutLE32(out, static_cast<unsigned int>(record.type));
        PutLE32(out, record.id);
        out.insert(out.end(), record.payload.begin(), record.payload.end());
    }
    return out;
}

// The records of a datagram; `ok` false when its framing does not add up
// to exactly its bytes.
inline std::vector<Record> ParseDatagram(const std::vector<unsigned char>& bytes, bool* ok) {
    std::vector<Record> records;
    *ok = false;
    if (bytes.size() < 4) return records;
    const int count = static_cast<int>(GetLE32(bytes.data()));
    size_t at = 4;
    for (int i = 0; i < count; ++i) {
        if (at + 4 > bytes.size()) return records;
        const unsigned int length = GetLE32(&bytes[at]);
        at += 4;
        if (length < 8 || at + length > bytes.size()) return records;
        Record record;
        record.type = static_cast<int>(GetLE32(&bytes[at]));
        record.id = GetLE32(&bytes[at + 4]);
        record.payload.assign(bytes.begin() + static_cast<long>(at) + 8,
                              bytes.begin() + static_cast<long>(at + length));
        records.push_back(record);
        at += length;
    }
    *ok = count >= 1 && at == bytes.size();
    return records;
}

inline IPAddress Address(const char* host, unsigned short port) {
    IPAddress address;
    address.Set(host, port);
    return address;
}

struct Delivered {
    int type = 0;
    unsigned int id = 0;
    IPAddress from;
    std::string payload;
};

template <typename Poll>
std::vector<Delivered> DrainPackets(Poll poll) {
    std::vector<Delivered> out;
    CReceivedPacket packet;
    while (poll(&packet)) {
        Delivered delivered;
        delivered.type = packet.mType;
        delivered.id = packet.mPacketId;
        delivered.from = packet.mAddress;
        delivered.payload.assign(reinterpret_cast<const char*>(packet.mStream.GetByteBuffer().GetBuffer()),
                                 packet.GetPayloadSize());
        out.push_back(delivered);
    }
    return out;
}

// A sender and receiver wired to each other over a fake socket and a clock
// moved by hand, without threads. The receiver outlives the sender, whose
// last pass may still post notices.
struct Endpoint {
    explicit Endpoint(const IPAddress& server = IPAddress()) {
        setting.mServerAddress = server;
        setting.mSendingThread = false;
        setting.mReceivingThread = false;
    }
    bool Start() {
        sender.SetClock(&clock);
        receiver.SetClock(&clock);
        return sender.Init(&setting, &network, &receiver) && receiver.Init(&setting, &network, &sender);
    }
    // One step of the core: a receive, then a sender pass.
    void Step() {
        receiver.Process();
        sender.Process();
    }
    // Everything the application would poll now.
    std::vector<Delivered> Drain() {
        return DrainPackets([this](CReceivedPacket* out) { return receiver.GetPacket(out); });
    }

    CNetSetting setting;
    ManualClock clock;
    FakeNetwork network;
    CReceiver receiver;
    CSender sender;
};

// Every log line, from any thread.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const engine::LogLine& line) {
            std::lock_guard<std::mutex> lock(mLock);
            mLines.push_back(line.text);
        });
    }
    ~LogCapture() { engine::setLogSink({}); }
    int Count(const std::string& text) {
        std::lock_guard<std::mutex> lock(mLock);
        int count = 0;
        for (const std::string& line : mLines) count += line == text;
        return count;
    }
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(mLock);
        return mLines;
    }

private:
    std::mutex mLock;
    std::vector<std::string> mLines;
};

// The transport ticks, never restarted: cores sharing it can start while
// another core's threads read it.
class TicksClock : public CTransportClock {
public:
    void Start() override {}
};

// Settings for a core the caller steps itself.
inline CNetSetting QuietSetting(const IPAddress& server = IPAddress(), unsigned selectTimeOut = 1000) {
    CNetSetting setting;
    setting.mServerAddress = server;
    setting.mReceivingThread = false;
    setting.mSendingThread = false;
    setting.mSelectTimeOut = selectTimeOut;
    return setting;
}

// A UDP port the system just handed out and took back (host order), 0 when
// none came. No fixed ports in tests.
inline unsigned short FreeUdpPort() {
    const int sock = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (sock < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    socklen_t size = sizeof address;
    unsigned short port = 0;
    if (::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(sock);
    return port;
}

// Starts `core` on a free port; a few tries, since another program may take
// the port in between.
inline bool StartOnFreePort(CNetCore& core, CNetSetting& setting) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const unsigned short port = FreeUdpPort();
        if (port == 0) continue;
        setting.mPorts.SetPorts(port, port);
        if (core.Init(&setting)) return true;
    }
    return false;
}

inline IPAddress LoopbackAddress(unsigned short port) { return Address("127.0.0.1", port); }

// A loopback address of its own for seat `seat` (0 on), from 127.0.0.2 on,
// so that peers differ by host as the seats of a cabin network do.
inline std::string CabinHost(int seat) {
    return "127.0." + std::to_string(seat / 250) + "." + std::to_string(seat % 250 + 2);
}

}  // namespace transport_test
