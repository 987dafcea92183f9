// Reliable delivery between a client and a server core through the fault
// proxy, which loses, duplicates and reorders datagrams.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../tools/faultproxy/FaultProxy.h"
#include "harness/TransportFakes.h"
#include "net/transport/CNetCore.h"
#include "net/transport/SDLTicks.h"

namespace {

using namespace transport_test;
using faultproxy::Direction;
using faultproxy::FaultPlan;

CBitStream* Text(CBitStream& stream, const std::string& text) {
    stream.Reset();
    stream.Write(static_cast<unsigned>(text.size()), text.data());
    return &stream;
}

// Server core, proxy in front of it, client core talking to the proxy.
class ProxiedPair {
public:
    explicit ProxiedPair(CTransportClock* clock, bool threads, unsigned short retries, unsigned delay) {
        for (CNetCore* core : {&server, &client}) core->SetClock(clock);
        for (CNetSetting* setting : {&serverSetting, &clientSetting}) {
            setting->mReceivingThread = threads;
            setting->mSendingThread = threads;
            setting->mSelectTimeOut = 200;
            // One datagram per round of 5 ms.
            setting->mLatency = 1;
            setting->mReliablePacketRetry = retries;
            setting->mReliablePacketDelay = delay;
        }
    }
    bool Start() {
        if (!StartOnFreePort(server, serverSetting) || !proxy.Open(server.GetSendingPort())) return false;
        clientSetting.mServerAddress = LoopbackAddress(proxy.Port());
        return StartOnFreePort(client, clientSetting);
    }
    ~ProxiedPair() {
        client.Close();
        server.Close();
        proxy.Stop();
    }

    // The settings as shipped: latency 5, a 30 us receive wait, 3 sends
    // 200 ms apart.
    void UseShippedTiming() {
        const CNetSetting shipped;
        for (CNetSetting* setting : {&serverSetting, &clientSetting}) {
            setting->mLatency = shipped.mLatency;
            setting->mSelectTimeOut = shipped.mSelectTimeOut;
            setting->mReliablePacketRetry = shipped.mReliablePacketRetry;
            setting->mReliablePacketDelay = shipped.mReliablePacketDelay;
        }
    }

    void SetPlan(const FaultPlan& plan) {
        proxy.SetPlan(Direction::ToServer, plan);
        proxy.SetPlan(Direction::ToClient, plan);
    }

    // One round without threads: each side steps, the proxy relays.
    void Step(ManualClock& clock, unsigned ms) {
        client.Process();
        proxy.Pump();
        server.Process();
        proxy.Pump();
        clock.Advance(ms);
    }

    std::vector<Delivered> PollServer() {
        return DrainPackets([this](CReceivedPacket* out) { return server.PollPacket(out); });
    }
    std::vector<Delivered> PollClient() {
        return DrainPackets([this](CReceivedPacket* out) { return client.PollPacket(out); });
    }

    faultproxy::FaultProxy proxy{12345};
    CNetSetting serverSetting, clientSetting;
    CNetCore server, client;
};

// Payloads big enough that a datagram carries only a few, so that the
// faults meet many datagrams.
std::string Bulk(const std::string& tag) { return tag + std::string(900, '.'); }

TEST(ReliableDeliveryTest, EveryPacketArrivesOnceThroughLossDuplicationAndReordering) {
    LogCapture log;
    ManualClock clock;
    ProxiedPair pair(&clock, false, 10, 200);
    ASSERT_TRUE(pair.Start());
    pair.SetPlan({0.25, 0.2, 0.2, false});

    constexpr int kPackets = 60;
    CBitStream payload;
    std::set<unsigned> pushed;
    for (int i = 0; i < kPackets; ++i)
        pushed.insert(
            pair.client.PushPacket(PACKET_TYPE_RELIABLE, true, Text(payload, Bulk("c" + std::to_string(i))), nullptr));

    std::map<std::string, int> atServer, atClient;
    std::map<unsigned, int> acknowledged;
    IPAddress clientSeen;
    bool answered = false;
    for (int round = 0; round < 4000; ++round) {
        pair.Step(clock, 5);
        for (const Delivered& packet : pair.PollServer()) {
            ASSERT_EQ(packet.type, PACKET_TYPE_RELIABLE);
            ++atServer[packet.payload];
            clientSeen = packet.from;
        }
        if (!answered && !atServer.empty()) {
            // The server answers through the proxy the client spoke from.
            for (int i = 0; i < kPackets; ++i)
                pair.server.PushPacket(PACKET_TYPE_RELIABLE, false, Text(payload, Bulk("s" + std::to_string(i))),
                                       &clientSeen);
            answered = true;
        }
        for (const Delivered& packet : pair.PollClient()) {
            ASSERT_NE(packet.type, PACKET_TYPE_SENDING_FAILED) << packet.id;
            if (packet.type == PACKET_TYPE_ACKNOWLEDGE) ++acknowledged[packet.id];
            if (packet.type == PACKET_TYPE_RELIABLE) ++atClient[packet.payload];
        }
        if (atServer.size() == kPackets && atClient.size() == kPackets && acknowledged.size() == kPackets) break;
    }
    ASSERT_EQ(atServer.size(), static_cast<size_t>(kPackets));
    ASSERT_EQ(atClient.size(), static_cast<size_t>(kPackets));
    for (const auto& [text, count] : atServer) EXPECT_EQ(count, 1) << text;
    for (const auto& [text, count] : atClient) EXPECT_EQ(count, 1) << text;
    ASSERT_EQ(acknowledged.size(), pushed.size());
    for (const auto& [id, count] : acknowledged) {
        EXPECT_TRUE(pushed.count(id)) << id;
        EXPECT_EQ(count, 1) << id;
    }

    // The faults did happen, both ways.
    for (Direction direction : {Direction::ToServer, Direction::ToClient}) {
        const faultproxy::Counts counts = pair.proxy.GetCounts(direction);
        EXPECT_GT(counts.dropped, 0);
        EXPECT_GT(counts.duplicated, 0);
        EXPECT_GT(counts.reordered, 0);
    }
}

// What one side sees of the packets it pushed (notified on acknowledgement)
// and of those the other side pushed to it.
struct Outcomes {
    std::set<unsigned> pushed;
    std::map<unsigned, int> acknowledged, failed;
    std::map<std::string, int> delivered;

    void See(const Delivered& packet) {
        if (packet.type == PACKET_TYPE_ACKNOWLEDGE) ++acknowledged[packet.id];
        if (packet.type == PACKET_TYPE_SENDING_FAILED) ++failed[packet.id];
        if (packet.type == PACKET_TYPE_RELIABLE) ++delivered[packet.payload];
    }
    bool Settled() const { return acknowledged.size() + failed.size() >= pushed.size(); }
};

// With the shipped three sends, loss can exhaust a packet's sends, so some
// are reported failed (most of them delivered all the same); what must hold
// is that none arrives twice, that each is either acknowledged or reported
// failed and never both, and that what was acknowledged was delivered.
void ExpectEachSettledOnce(const Outcomes& sender, const Outcomes& receiver, const std::string& tag) {
    EXPECT_TRUE(sender.Settled()) << tag;
    for (unsigned id : sender.pushed) {
        const int acknowledged = sender.acknowledged.count(id) ? sender.acknowledged.at(id) : 0;
        const int failed = sender.failed.count(id) ? sender.failed.at(id) : 0;
        EXPECT_EQ(acknowledged + failed, 1) << tag << " packet " << id;
    }
    EXPECT_EQ(sender.acknowledged.size() + sender.failed.size(), sender.pushed.size()) << tag;
    for (const auto& [text, count] : receiver.delivered) EXPECT_EQ(count, 1) << tag << " " << text;
    EXPECT_GE(receiver.delivered.size(), sender.acknowledged.size()) << tag;
}

std::string Numbered(const std::string& tag, int i) { return Bulk(tag + std::to_string(i)); }

TEST(ReliableDeliveryTest, AtTheShippedSettingsEveryPacketIsSettledOnceThroughTheFaults) {
    LogCapture log;
    ManualClock clock;
    ProxiedPair pair(&clock, false, 3, 200);
    pair.UseShippedTiming();
    ASSERT_TRUE(pair.Start());
    pair.SetPlan({0.2, 0.1, 0.1, false});

    constexpr int kPackets = 80;
    CBitStream payload;
    Outcomes client, server;
    for (int i = 0; i < kPackets; ++i)
        client.pushed.insert(
            pair.client.PushPacket(PACKET_TYPE_RELIABLE, true, Text(payload, Numbered("c", i)), nullptr));
    IPAddress clientSeen;
    bool answered = false;
    for (int round = 0; round < 20000 && !(client.Settled() && server.Settled() && answered); ++round) {
        pair.Step(clock, 1);
        for (const Delivered& packet : pair.PollServer()) {
            server.See(packet);
            if (packet.type == PACKET_TYPE_RELIABLE) clientSeen = packet.from;
        }
        if (!answered && clientSeen.host != 0) {
            for (int i = 0; i < kPackets; ++i)
                server.pushed.insert(
                    pair.server.PushPacket(PACKET_TYPE_RELIABLE, true, Text(payload, Numbered("s", i)), &clientSeen));
            answered = true;
        }
        for (const Delivered& packet : pair.PollClient()) client.See(packet);
    }
    ASSERT_TRUE(answered);
    ExpectEachSettledOnce(client, server, "client to server");
    ExpectEachSettledOnce(server, client, "server to client");
    for (Direction direction : {Direction::ToServer, Direction::ToClient}) {
        const faultproxy::Counts counts = pair.proxy.GetCounts(direction);
        EXPECT_GT(counts.dropped, 0);
        EXPECT_GT(counts.duplicated, 0);
        EXPECT_GT(counts.reordered, 0);
    }
}

TEST(ReliableDeliveryTest, ThreadedCoresAtTheShippedSettingsSettleEveryPacketOnce) {
    LogCapture log;
    TicksClock clock;
    ProxiedPair pair(&clock, true, 3, 200);
    pair.UseShippedTiming();
    ASSERT_TRUE(pair.Start());
    pair.SetPlan({0.2, 0.1, 0.1, false});
    pair.proxy.Start();

    constexpr int kPackets = 60;
    CBitStream payload;
    Outcomes client, server;
    for (int i = 0; i < kPackets; ++i) {
        const EPacketType type = i % 3 ? PACKET_TYPE_RELIABLE : PACKET_TYPE_QUICK_RELIABLE;
        client.pushed.insert(pair.client.PushPacket(type, true, Text(payload, Numbered("c", i)), nullptr));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && !client.Settled()) {
        for (const Delivered& packet : pair.PollServer()) server.See(packet);
        for (const Delivered& packet : pair.PollClient()) client.See(packet);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Repeats still on their way have a little longer to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const Delivered& packet : pair.PollServer()) server.See(packet);
    for (const Delivered& packet : pair.PollClient()) client.See(packet);
    ExpectEachSettledOnce(client, server, "client to server");
    EXPECT_EQ(client.pushed.size(), static_cast<size_t>(kPackets));
}

TEST(ReliableDeliveryTest, ADeadServerFailsEveryPacketAfterItsRetriesAndItsWatch) {
    LogCapture log;
    ManualClock clock;
    ProxiedPair pair(&clock, false, 3, 200);
    pair.clientSetting.mPingPacketTimeOut = 400;
    ASSERT_TRUE(pair.Start());
    const FaultPlan dead{0, 0, 0, true};
    pair.proxy.SetPlan(Direction::ToServer, dead);

    IPAddress server = *pair.client.GetServerAddress();
    ASSERT_TRUE(pair.client.RegisterPing(&server));
    CBitStream payload;
    std::set<unsigned> pushed;
    for (int i = 0; i < 3; ++i)
        pushed.insert(pair.client.PushPacket(PACKET_TYPE_RELIABLE, false, Text(payload, "x"), nullptr));

    std::set<unsigned> failed;
    std::vector<unsigned> failedAt;
    int lost = 0;
    unsigned lostAt = 0;
    // Until both kinds of notice came, and some more to see nothing repeats.
    for (int round = 0, more = 200; round < 2000 && more > 0; ++round) {
        if (lost > 0 && failed.size() >= 4) --more;
        pair.Step(clock, 5);
        for (const Delivered& packet : pair.PollClient()) {
            if (packet.type == PACKET_TYPE_SENDING_FAILED) {
                failed.insert(packet.id);
                failedAt.push_back(clock.Now());
            }
            if (packet.type == PACKET_TYPE_PING_FAILED) {
                EXPECT_EQ(packet.from, server);
                ++lost;
                lostAt = clock.Now();
            }
        }
    }
    // The three packets and the ping registration, each once, a little over
    // 600 ms after the first send; the server is given up after 5 pings.
    EXPECT_EQ(failed.size(), 4u);
    EXPECT_EQ(failedAt.size(), 4u);
    for (unsigned id : pushed) EXPECT_TRUE(failed.count(id)) << id;
    for (unsigned at : failedAt) {
        EXPECT_GT(at, 600u);
        EXPECT_LT(at, 700u);
    }
    EXPECT_EQ(lost, 1);
    EXPECT_GT(lostAt, 6 * 400u);
    EXPECT_LT(lostAt, 6 * 400u + 100);
    EXPECT_GT(pair.proxy.GetCounts(Direction::ToServer).dropped, 5);
}

TEST(ReliableDeliveryTest, ThreadedCoresDeliverThroughTheProxyOnItsOwnThread) {
    SDL_StartTicks();
    LogCapture log;
    TicksClock clock;
    ProxiedPair pair(&clock, true, 20, 20);
    ASSERT_TRUE(pair.Start());
    pair.SetPlan({0.15, 0.1, 0.1, false});
    pair.proxy.Start();

    constexpr int kPackets = 60;
    CBitStream payload;
    for (int i = 0; i < kPackets; ++i)
        ASSERT_NE(pair.client.PushPacket(i % 3 ? PACKET_TYPE_RELIABLE : PACKET_TYPE_QUICK_RELIABLE, false,
                                         Text(payload, Bulk(std::to_string(i))), nullptr),
                  0u);
    std::map<std::string, int> atServer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (atServer.size() < kPackets && std::chrono::steady_clock::now() < deadline) {
        for (const Delivered& packet : pair.PollServer()) ++atServer[packet.payload];
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(atServer.size(), static_cast<size_t>(kPackets));
    for (const auto& [text, count] : atServer) EXPECT_EQ(count, 1) << text;
    for (const Delivered& packet : pair.PollClient()) EXPECT_NE(packet.type, PACKET_TYPE_SENDING_FAILED);
}

// A client pushing 64-byte reliable packets as fast as its queue takes them
// to a server that polls them as fast as they come, both with threads and
// no gate, through the proxy (which may lose acknowledgements): every
// packet reaches the server's application once, whatever is resent.
struct FlatOutRun {
    unsigned pushed = 0;
    unsigned delivered = 0;
    unsigned duplicates = 0;
    unsigned failed = 0;
    // Neither delivered nor reported failed.
    unsigned lost = 0;
};

FlatOutRun PushFlatOut(ProxiedPair& pair, unsigned packets) {
    FlatOutRun run;
    std::vector<unsigned char> seen(packets, 0), failed(packets, 0);
    unsigned firstId = 0;
    unsigned settled = 0;  // delivered or reported failed
    CBitStream payload;
    const std::string bytes(64, 'p');
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    auto poll = [&] {
        CReceivedPacket packet;
        while (pair.server.PollPacket(&packet)) {
            const unsigned index = packet.mPacketId - firstId;
            if (packet.mType != PACKET_TYPE_RELIABLE || index >= packets) continue;
            ++run.delivered;
            if (seen[index] > 0) ++run.duplicates;
            if (seen[index]++ == 0 && !failed[index]) ++settled;
        }
        while (pair.client.PollPacket(&packet)) {
            const unsigned index = packet.mPacketId - firstId;
            if (packet.mType != PACKET_TYPE_SENDING_FAILED || index >= packets) continue;
            ++run.failed;
            if (!failed[index] && !seen[index]) ++settled;
            failed[index] = 1;
        }
    };
    while (run.pushed < packets && std::chrono::steady_clock::now() < deadline) {
        const unsigned id = pair.client.PushPacket(PACKET_TYPE_RELIABLE, false, Text(payload, bytes), nullptr);
        if (id == 0) {
            poll();
            continue;
        }
        if (run.pushed++ == 0) firstId = id;
        if (run.pushed % 256 == 0) poll();
    }
    // Until every packet is settled, and a horizon more for repeats.
    while (settled < packets && std::chrono::steady_clock::now() < deadline) {
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto repeats = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    while (std::chrono::steady_clock::now() < repeats) {
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.lost = packets - settled;
    return run;
}

TEST(ReliableDeliveryTest, AFlatOutClientWithoutAGateHasEveryPacketDeliveredOnce) {
    struct Case {
        const char* name;
        double acknowledgementLoss;
        unsigned packets;
    } cases[] = {{"plain", 0, 1000000}, {"5 % of datagrams to the client lost", 0.05, 200000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TicksClock clock;
        ProxiedPair pair(&clock, true, 3, 200);
        pair.UseShippedTiming();
        for (CNetSetting* setting : {&pair.serverSetting, &pair.clientSetting}) setting->mLatency = 0;
        ASSERT_TRUE(pair.Start());
        pair.proxy.SetPlan(Direction::ToClient, {c.acknowledgementLoss, 0, 0, false});
        pair.proxy.Start();
        const FlatOutRun run = PushFlatOut(pair, c.packets);
        EXPECT_EQ(run.pushed, c.packets);
        EXPECT_EQ(run.duplicates, 0u);
        // A packet all of whose acknowledgements were lost, or that found
        // the server's queue full at every send, is reported failed (and
        // may have been delivered all the same).
        EXPECT_EQ(run.lost, 0u);
        EXPECT_GE(run.delivered + run.failed, c.packets);
        if (c.acknowledgementLoss == 0) {
            EXPECT_LT(run.failed, c.packets / 1000) << "failures under no loss";
        }
    }
}

}  // namespace
