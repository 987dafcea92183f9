#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "harness/TransportFakes.h"
#include "net/transport/CNetCore.h"
#include "net/transport/CNetwork.h"
#include "net/transport/SDLTicks.h"

namespace {

using namespace transport_test;

// Has to match the text the core logs, odd spelling included, since the counts below look for it.
constexpr const char* kNotStarted = "Netcore not initialize,called Init().";

// A bare socket on loopback standing in for the other side.
struct RawPeer {
    // Binds a one-port range, so the peer's port is known exactly. The 200000 us wait means that a
    // Listen with no traffic costs a test 0.2 s.
    bool Start() {
        setting.mSelectTimeOut = 200000;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const unsigned short port = FreeUdpPort();
            setting.mPorts.SetPorts(port, port);
            // A port of 0 skips Init and goes on to the next attempt. So does a failed bind, which
            // can happen when the port is taken between the search and the bind.
            if (port && network.Init(setting)) return true;
        }
        return false;
    }
    // Only meaningful after Start() has returned true, because Init fills in mPort.
    IPAddress Address() const { return LoopbackAddress(setting.mPort); }
    // One datagram's records, or none within the wait.
    std::vector<Record> Listen(unsigned* bytes = nullptr) {
        // Must have room for the full kReceiveBytes however short the datagram is, because a
        // receive also clears the space behind the data.
        std::vector<unsigned char> buffer(CNetwork::kReceiveBytes);
        const int length = network.Listen(buffer.data(), &from);
        if (bytes) *bytes = length > 0 ? static_cast<unsigned>(length) : 0;
        // A timeout, an error and a zero-length datagram all end here, so an empty result alone
        // does not tell them apart.
        if (length <= 0) return {};
        buffer.resize(static_cast<size_t>(length));
        bool ok = false;
        std::vector<Record> records = ParseDatagram(buffer, &ok);
        // A datagram that does not parse marks the test as failed but still hands back the records
        // that were read, so the caller's own checks run too.
        EXPECT_TRUE(ok);
        return records;
    }
    void Send(const std::vector<Record>& records, const IPAddress& to) {
        const std::vector<unsigned char> bytes = BuildDatagram(records);
        network.Send(bytes.data(), static_cast<int>(bytes.size()), &to);
    }
    CNetSetting setting;
    CNetwork network;
    IPAddress from;
};

// Refills the stream with a repeating a to z pattern: 3 bytes give "abc", and byte 26 is 'a'
// again. It returns the stream's own address so that it can stand inside a PushPacket call; the
// previous content is gone after each call.
CBitStream* Payload(CBitStream& stream, size_t bytes) {
    stream.Reset();
    for (size_t i = 0; i < bytes; ++i) stream.Write(static_cast<unsigned char>('a' + i % 26));
    return &stream;
}

TEST(CNetCoreTest, EveryOperationRefusesBeforeAStartAndAfterAFailedOne) {
    LogCapture log;
    CNetCore core;
    EXPECT_FALSE(core.Init(nullptr));
    EXPECT_EQ(log.Count("Unable to create netcore object as aNetSetting is null"), 1);

    // A port range whose one port is taken.
    RawPeer holder;
    ASSERT_TRUE(holder.Start());
    CNetCore failed;
    CNetSetting setting = QuietSetting();
    // The holder keeps this port bound for the whole test, so the core's only candidate cannot be
    // had and Init has to fail.
    setting.mPorts.SetPorts(holder.setting.mPort, holder.setting.mPort);
    EXPECT_FALSE(failed.Init(&setting));
    // Closing after a failed start must be harmless and leave the core in the same unstarted state
    // the loop below checks.
    failed.Close();

    // One core was refused for null settings, the other for lack of a port; from the outside both
    // must behave alike.
    for (CNetCore* unstarted : {&core, &failed}) {
        // The log is shared by both cores, so the second pass needs its own baseline to leave out
        // the notices of the first.
        const int before = log.Count(kNotStarted);
        CBitStream payload;
        IPAddress peer = holder.Address();
        CReceivedPacket packet;
        EXPECT_EQ(unstarted->PushPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, 3), &peer), 0u);
        EXPECT_FALSE(unstarted->PollPacket(&packet));
        EXPECT_FALSE(unstarted->RegisterPing(&peer));
        EXPECT_FALSE(unstarted->RegisterPing(nullptr));
        unstarted->DeRegisterPing(&peer);
        unstarted->DeRegisterPing(nullptr);
        unstarted->CancelSendingTo(&peer);
        unstarted->Process();
        // Eight calls were made since the baseline but five notices are expected. Adding or
        // dropping a notice in one of those operations changes this number.
        EXPECT_EQ(log.Count(kNotStarted) - before, 5);
        EXPECT_FALSE(unstarted->IsStarted());
    }
}

TEST(CNetCoreTest, StartLogsTheSettingsAndDerivesTheSizes) {
    LogCapture log;
    CNetCore core;
    CNetSetting setting = QuietSetting();
    // Too small to be usable: the start raises it to 64 and writes that back into the setting. The
    // other sizes follow from the raised value.
    setting.mPacketSize = 20;
    ASSERT_TRUE(StartOnFreePort(core, setting));
    EXPECT_EQ(setting.mPacketSize, 64u);
    EXPECT_EQ(setting.mMaxDataSize, 32u);
    // The sizes come off in two steps: 64 - 32 = 32 bytes of data, then 32 - 29 = 3 bytes of
    // payload. The same steps turn 4096 into 4064 and 4035 in the tests below.
    EXPECT_EQ(core.GetMaxPayload(), 3u);
    EXPECT_EQ(core.GetSendingPort(), setting.mPort);

    const std::string rule = "#################################### Netcore#######################################";
    const std::string port = std::to_string(setting.mPort);
    // The full start banner in order. The rule line both opens and closes it, so the search below
    // stops at the opening one.
    const std::vector<std::string> banner = {rule,
                                             "NetCore Version : v1.1.1",
                                             "Running As :SERVER",
                                             "Receiving Thread:FALSE",
                                             "Sending Thread:FALSE",
                                             "Port Range:[" + port + "," + port + "]",
                                             "Sending/Receiving Port :" + port,
                                             "Latency :5",
                                             "Packet Size :64",
                                             "Select Timeout :1000",
                                             "Reliable Packet Delay :200",
                                             "Reliable Packet Retry :3",
                                             "Ping Packet Time out :4000",
                                             "Ping Packet Retry :5",
                                             rule};
    const std::vector<std::string> lines = log.Lines();
    auto start = std::find(lines.begin(), lines.end(), rule);
    ASSERT_NE(start, lines.end());
    // Guards the range built on the next line: with fewer lines left than the banner has, its end
    // would lie past the end of the log.
    ASSERT_GE(lines.end() - start, static_cast<long>(banner.size()));
    EXPECT_EQ(std::vector<std::string>(start, start + static_cast<long>(banner.size())), banner);

    CBitStream payload;
    // Nobody needs to listen on this port. Both threads are off and Process() is not called in
    // this test, so accepted packets stay in the core.
    IPAddress peer = LoopbackAddress(9);
    EXPECT_NE(core.PushPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, 3), &peer), 0u);
    // One byte over the limit of 3. The notice names the limit, not the 4 bytes that were asked
    // for.
    EXPECT_EQ(core.PushPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, 4), &peer), 0u);
    EXPECT_EQ(log.Count("Netcore canot send packet with size 3."), 1);
    // A server has nobody to send to by default.
    EXPECT_EQ(core.PushPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, 1), nullptr), 0u);
    EXPECT_EQ(log.Count("Server must specify detination address in PushPacket()"), 1);
    // The type is what gets refused here, not the missing payload: a non-reliable push with a null
    // payload is accepted in ACoreStartsAgainAfterClose.
    EXPECT_EQ(core.PushPacket(PACKET_TYPE_ACKNOWLEDGE, false, nullptr, &peer), 0u);
}

TEST(CNetCoreTest, TheLargestPayloadLeavesInOneDatagramAndOneMoreByteIsRefused) {
    LogCapture log;
    RawPeer server;
    ASSERT_TRUE(server.Start());
    CNetCore client;
    // Passing a server address makes this core a client, and that address is where a push with a
    // null destination goes.
    CNetSetting setting = QuietSetting(server.Address());
    ASSERT_TRUE(StartOnFreePort(client, setting));
    EXPECT_EQ(client.GetMaxPayload(), 4035u);
    EXPECT_EQ(*client.GetServerAddress(), server.Address());

    CBitStream payload;
    // The refused push comes first, so the single record found in the datagram further down also
    // shows that nothing of it was queued.
    EXPECT_EQ(client.PushPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, 4036), nullptr), 0u);
    EXPECT_EQ(log.Count("Netcore canot send packet with size 4035."), 1);
    const unsigned id = client.PushPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, 4035), nullptr);
    ASSERT_NE(id, 0u);
    client.Process();
    unsigned bytes = 0;
    const std::vector<Record> records = server.Listen(&bytes);
    // 4035 bytes of payload plus 16 bytes around it for a datagram with one record, which stays
    // under the 4096 bytes a receive takes.
    EXPECT_EQ(bytes, 4051u);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, id);
    EXPECT_EQ(records[0].payload.size(), 4035u);
    EXPECT_EQ(records[0].payload.substr(0, 3), "abc");
}

// A receive takes 4096 bytes at most, so larger packet sizes would have
// datagrams cut: the size is lowered to that at start, and many records
// then leave in datagrams that arrive whole.
TEST(CNetCoreTest, APacketSizeOverWhatAReceiveTakesIsCutAtStart) {
    LogCapture log;
    RawPeer server;
    ASSERT_TRUE(server.Start());
    CNetCore client;
    CNetSetting setting = QuietSetting(server.Address());
    setting.mPacketSize = 8192;
    ASSERT_TRUE(StartOnFreePort(client, setting));
    EXPECT_EQ(log.Count("Packet Size 8192 over the 4096 bytes a receive takes, 4096 used"), 1);
    EXPECT_EQ(log.Count("Packet Size :4096"), 1);
    EXPECT_EQ(setting.mPacketSize, 4096u);
    EXPECT_EQ(setting.mMaxDataSize, 4064u);
    EXPECT_EQ(client.GetMaxPayload(), 4035u);

    // 100 payloads of 64 bytes are 6400 bytes before any record headers, so they cannot fit into
    // one datagram of 4096 and have to be split.
    constexpr size_t kPackets = 100;
    CBitStream payload;
    for (size_t i = 0; i < kPackets; ++i)
        ASSERT_NE(client.PushPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, 64), nullptr), 0u);
    // Cuts the wait for an empty round from 200 ms to 20 ms. Init binds the same port again, and
    // it has to happen before the first Process(), while no datagram is on its way to the old
    // socket.
    server.setting.mSelectTimeOut = 20000;
    server.network.Init(server.setting);
    size_t records = 0;
    // Counts records rather than datagrams, since how they are grouped is up to the core. With 20
    // ms per empty round, 50 rounds give up after about a second.
    for (int round = 0; round < 50 && records < kPackets; ++round) {
        client.Process();
        unsigned bytes = 0;
        records += server.Listen(&bytes).size();
        EXPECT_LE(bytes, static_cast<unsigned>(CNetwork::kReceiveBytes));
    }
    EXPECT_EQ(records, kPackets);
}

TEST(CNetCoreTest, WithoutThreadsNothingMovesUntilProcessIsCalled) {
    RawPeer peer;
    ASSERT_TRUE(peer.Start());
    CNetCore core;
    CNetSetting setting = QuietSetting();
    ASSERT_TRUE(StartOnFreePort(core, setting));
    const IPAddress coreAddress = LoopbackAddress(core.GetSendingPort());

    peer.Send({{PACKET_TYPE_RELIABLE, 41, "hi"}}, coreAddress);
    IPAddress to = peer.Address();
    CBitStream payload;
    ASSERT_NE(core.PushPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, 2), &to), 0u);
    // Gives a core that worked on its own time to show it, by delivering the record or by sending
    // the queued packet.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    CReceivedPacket packet;
    EXPECT_FALSE(core.PollPacket(&packet));
    peer.setting.mSelectTimeOut = 20000;
    peer.network.Init(peer.setting);  // same port, shorter wait
    EXPECT_TRUE(peer.Listen().empty());

    // One step receives the record and sends both the data and the answer.
    core.Process();
    ASSERT_TRUE(core.PollPacket(&packet));
    EXPECT_EQ(packet.mPacketId, 41u);
    std::vector<int> types;
    // The data and the answer may share a datagram or come in two, so up to three listens collect
    // them, with another step of the core after each.
    for (int i = 0; i < 3 && types.size() < 2; ++i) {
        for (const Record& record : peer.Listen()) types.push_back(record.type);
        core.Process();
    }
    // Sorting makes the order of arrival irrelevant. The expected list then has to follow the
    // numeric order of the enum, with PACKET_TYPE_NON_RELIABLE below PACKET_TYPE_ACKNOWLEDGE.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<int>{PACKET_TYPE_NON_RELIABLE, PACKET_TYPE_ACKNOWLEDGE}));
}

// Without a processing thread a wait for a packet is the core's step: it
// reads the socket on the waiting thread, answers what came before it
// returns, and sends and resends while it waits, until a notice ends it.
TEST(CNetCoreTest, WithoutAProcessingThreadAWaitStepsTheCore) {
    LogCapture log;
    RawPeer peer;
    ASSERT_TRUE(peer.Start());
    TicksClock clock;
    CNetCore core;
    core.SetClock(&clock);
    CNetSetting setting = QuietSetting(IPAddress(), 0);
    setting.mReliablePacketDelay = 20;
    ASSERT_TRUE(StartOnFreePort(core, setting));
    peer.Send({{PACKET_TYPE_RELIABLE, 41, "hi"}}, LoopbackAddress(core.GetSendingPort()));
    CReceivedPacket packet;
    ASSERT_TRUE(core.WaitPacket(&packet, 5000));
    EXPECT_EQ(packet.mPacketId, 41u);
    const std::vector<Record> answer = peer.Listen();
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].type, PACKET_TYPE_ACKNOWLEDGE);
    EXPECT_EQ(answer[0].id, 41u);

    IPAddress to = peer.Address();
    CBitStream payload;
    const unsigned id = core.PushPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, 3), &to);
    ASSERT_NE(id, 0u);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(core.WaitPacket(&packet, 5000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(packet.mType, PACKET_TYPE_SENDING_FAILED);
    EXPECT_EQ(packet.mPacketId, id);
    for (unsigned send = 0; send < setting.mReliablePacketRetry; ++send) {
        const std::vector<Record> copy = peer.Listen();
        ASSERT_EQ(copy.size(), 1u) << "send " << send;
        EXPECT_EQ(copy[0].id, id);
    }
    // A wait with nothing to come ends at its time.
    EXPECT_FALSE(core.WaitPacket(&packet, 20));
}

TEST(CNetCoreTest, ACoreStartsAgainAfterClose) {
    CNetCore core;
    CNetSetting setting = QuietSetting();
    ASSERT_TRUE(StartOnFreePort(core, setting));
    core.Close();
    // A second Close() has to be harmless as well.
    core.Close();
    EXPECT_FALSE(core.IsStarted());
    EXPECT_EQ(core.GetSendingPort(), 0);
    CNetSetting again = QuietSetting();
    ASSERT_TRUE(StartOnFreePort(core, again));
    IPAddress peer = LoopbackAddress(9);
    // A null payload is allowed and makes an empty packet, so the id only has to be non-zero.
    EXPECT_NE(core.PushPacket(PACKET_TYPE_NON_RELIABLE, false, nullptr, &peer), 0u);
}

// Starting a second core leaves the first one's time alone: were the start
// shared, the first core's gate would stay shut for as long as it had run.
TEST(CNetCoreThreadTest, TwoCoresInOneProcessKeepTheirOwnClocks) {
    LogCapture log;
    CNetCore server, client;
    CNetSetting serverSetting;
    ASSERT_TRUE(StartOnFreePort(server, serverSetting));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    CNetSetting clientSetting;
    clientSetting.mServerAddress = LoopbackAddress(server.GetSendingPort());
    ASSERT_TRUE(StartOnFreePort(client, clientSetting));
    const unsigned clientNow = client.GetClock()->Now();
    EXPECT_GE(server.GetClock()->Now(), 60u);
    EXPECT_GT(server.GetClock()->Now(), clientNow);

    // Both cores' threads at work while the clocks are read.
    CBitStream payload;
    const unsigned id = client.PushPacket(PACKET_TYPE_RELIABLE, true, Payload(payload, 4), nullptr);
    ASSERT_NE(id, 0u);
    bool acknowledged = false, delivered = false;
    CReceivedPacket packet;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && !(acknowledged && delivered)) {
        if (client.WaitPacket(&packet, 10))
            acknowledged |= packet.mType == PACKET_TYPE_ACKNOWLEDGE && packet.mPacketId == id;
        if (server.PollPacket(&packet)) delivered |= packet.mPacketId == id;
    }
    EXPECT_TRUE(acknowledged);
    EXPECT_TRUE(delivered);
}

TEST(CNetCoreThreadTest, AClientAndAServerCoreTradeReliablePacketsOnTheirThreads) {
    // The shared clock reads these ticks, so they have to be started before either core asks for
    // the time.
    SDL_StartTicks();
    TicksClock clock;
    CNetCore server, client;
    server.SetClock(&clock);
    client.SetClock(&clock);
    CNetSetting serverSetting;
    serverSetting.mSelectTimeOut = 1000;
    ASSERT_TRUE(StartOnFreePort(server, serverSetting));
    CNetSetting clientSetting;
    clientSetting.mSelectTimeOut = 1000;
    clientSetting.mServerAddress = LoopbackAddress(server.GetSendingPort());
    ASSERT_TRUE(StartOnFreePort(client, clientSetting));

    constexpr int kPackets = 20;
    std::set<unsigned> pushed;
    CBitStream payload;
    for (int i = 0; i < kPackets; ++i) {
        // Alternates the two reliable kinds, ten packets each: even numbers go out quick, odd ones
        // plain.
        const EPacketType type = i % 2 ? PACKET_TYPE_RELIABLE : PACKET_TYPE_QUICK_RELIABLE;
        pushed.insert(client.PushPacket(type, true, Payload(payload, 5), nullptr));
    }
    IPAddress serverAddress = *client.GetServerAddress();
    ASSERT_TRUE(client.RegisterPing(&serverAddress));

    // Sets, so a packet seen twice counts once, and the comparison with the pushed ids does not
    // depend on order.
    std::set<unsigned> atServer, acknowledged, atClient;
    IPAddress clientSeen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool answered = false;
    while (std::chrono::steady_clock::now() < deadline &&
           (atServer.size() < pushed.size() || acknowledged.size() < pushed.size() || atClient.size() < 1)) {
        for (const Delivered& packet : DrainPackets([&](CReceivedPacket* out) { return server.PollPacket(out); })) {
            // The quick packets are counted here too: the final check wants all the pushed ids in
            // this set, so a quick reliable packet must reach the receiver as
            // PACKET_TYPE_RELIABLE.
            if (packet.type == PACKET_TYPE_RELIABLE) atServer.insert(packet.id);
            // The server has no default destination, so it learns where to send its answer from
            // the packets it receives.
            clientSeen = packet.from;
        }
        // Answers once, after the whole batch has come in. If the push is refused, answered stays
        // false and the next pass tries again.
        if (!answered && atServer.size() == pushed.size()) {
            answered = server.PushPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, 2), &clientSeen) != 0;
        }
        for (const Delivered& packet : DrainPackets([&](CReceivedPacket* out) { return client.PollPacket(out); })) {
            if (packet.type == PACKET_TYPE_ACKNOWLEDGE) acknowledged.insert(packet.id);
            if (packet.type == PACKET_TYPE_RELIABLE) atClient.insert(packet.id);
            EXPECT_NE(packet.type, PACKET_TYPE_SENDING_FAILED);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(atServer, pushed);
    EXPECT_EQ(acknowledged, pushed);
    EXPECT_EQ(atClient.size(), 1u);
    client.Close();
    server.Close();
}

// A server core on its threads with no latency gate, its application
// waiting on a thread of its own, and a bare socket as the client.
struct UngatedServer {
    bool Start() {
        // Other settings may be changed by a test before Start(); the latency is overwritten here.
        setting.mLatency = 0;
        return peer.Start() && StartOnFreePort(core, setting);
    }
    IPAddress Address() const { return LoopbackAddress(core.GetSendingPort()); }
    // Every record that reaches the peer within `millis`, a datagram each.
    std::vector<std::vector<Record>> Collect(int millis) {
        std::vector<std::vector<Record>> datagrams;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
        // The end is checked only between listens, and each empty one takes up to 200 ms.
        // Collect(300) can therefore run until about 400 ms: one listen from 0 to 200, another
        // from 200 to 400.
        while (std::chrono::steady_clock::now() < end) {
            std::vector<Record> records = peer.Listen();
            if (!records.empty()) datagrams.push_back(records);
        }
        return datagrams;
    }
    RawPeer peer;
    CNetSetting setting;
    // Declared last and so destroyed first, while the peer's socket and the setting still exist.
    CNetCore core;
};

// The acknowledgement waits for the reply the application pushes at once
// and leaves in its datagram, once, round after round.
TEST(CNetCoreThreadTest, WithoutAGateTheAcknowledgementRidesInTheReply) {
    constexpr int kRounds = 5;
    UngatedServer server;
    ASSERT_TRUE(server.Start());
    std::atomic<int> replies{0};
    std::thread application([&] {
        CReceivedPacket packet;
        CBitStream payload;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (replies < kRounds && std::chrono::steady_clock::now() < end) {
            // The peer's acknowledgements of earlier replies can come out of this wait as well,
            // and only a reliable packet gets a reply. The 50 ms limit lets the loop look at its
            // end conditions regularly.
            if (!server.core.WaitPacket(&packet, 50) || packet.mType != PACKET_TYPE_RELIABLE) continue;
            if (server.core.PushPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, 3), &packet.mAddress) != 0)
                ++replies;
        }
    });
    int combined = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The application is back in its wait by then.
        std::this_thread::sleep_for(std::chrono::milliseconds(round == 0 ? 100 : 20));
        const unsigned id = 100 + static_cast<unsigned>(round);
        server.peer.Send({{PACKET_TYPE_RELIABLE, id, "ask"}}, server.Address());
        const std::vector<Record> answer = server.peer.Listen();
        ASSERT_FALSE(answer.empty()) << "round " << round;
        // Both records must be in the one datagram just read, the acknowledgement first. An
        // acknowledgement sent alone would make the size 1 and the round would not count.
        if (answer.size() == 2 && answer[0].type == PACKET_TYPE_ACKNOWLEDGE && answer[0].id == id &&
            answer[1].type == PACKET_TYPE_RELIABLE && answer[1].payload == "abc") {
            ++combined;
            // Without this the server would go on resending its reply, and a resend could be taken
            // for the answer of a later round.
            server.peer.Send({{PACKET_TYPE_ACKNOWLEDGE, answer[1].id, ""}}, server.Address());
        }
    }
    application.join();
    EXPECT_EQ(combined, kRounds);
    // Every reply acknowledged: nothing more comes, no answer a second time.
    EXPECT_TRUE(server.Collect(300).empty());
}

// An application that takes a packet and then neither replies nor asks
// for another does not keep the acknowledgement: it leaves alone, once,
// long before the application calls again, and before the core's threads
// would look on their own (a quarter second after the start, with nothing
// to resend sooner).
TEST(CNetCoreThreadTest, WithoutAGateAnAcknowledgementWithNoReplyStillLeavesAtOnce) {
    UngatedServer server;
    // Keeps resends out of the picture: the test is over well before 2 s, so no resend timer can
    // wake the core and carry the acknowledgement along.
    server.setting.mReliablePacketDelay = 2000;
    ASSERT_TRUE(server.Start());
    std::atomic<bool> taken{false};
    std::thread application([&] {
        CReceivedPacket packet;
        taken = server.core.WaitPacket(&packet, 5000);
        // Keeps the application away from the core while the peer listens and collects, so no call
        // of its own can be what sends the acknowledgement.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto sent = std::chrono::steady_clock::now();
    // Two records in one datagram while the application takes a single packet. Both must be
    // acknowledged, so the answer cannot depend on each packet being taken.
    server.peer.Send({{PACKET_TYPE_RELIABLE, 7, "x"}, {PACKET_TYPE_RELIABLE, 8, "y"}}, server.Address());
    const std::vector<Record> answer = server.peer.Listen();
    const auto waited = std::chrono::steady_clock::now() - sent;
    // Listens on past the quarter second at which the threads look on their own, so a second copy
    // of the acknowledgements would be caught here.
    const std::vector<std::vector<Record>> later = server.Collect(400);
    application.join();
    EXPECT_TRUE(taken);
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer[0].type, PACKET_TYPE_ACKNOWLEDGE);
    EXPECT_EQ(answer[0].id, 7u);
    EXPECT_EQ(answer[1].type, PACKET_TYPE_ACKNOWLEDGE);
    EXPECT_EQ(answer[1].id, 8u);
    EXPECT_LT(waited, std::chrono::milliseconds(100));
    EXPECT_TRUE(later.empty());
}

// While the application keeps reading the socket in its waits, the
// processing thread leaves the socket to it; once the application stops,
// the processing thread takes the socket back: a packet that comes then is
// answered and queued with nobody waiting.
TEST(CNetCoreThreadTest, TheProcessingThreadTakesTheSocketBackWhenTheApplicationStopsReading) {
    UngatedServer server;
    ASSERT_TRUE(server.Start());
    CReceivedPacket packet;
    // Waits that read the socket and find nothing.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(server.core.WaitPacket(&packet, 5));
    const auto sent = std::chrono::steady_clock::now();
    server.peer.Send({{PACKET_TYPE_RELIABLE, 9, "late"}}, server.Address());
    const std::vector<Record> answer = server.peer.Listen();
    const auto waited = std::chrono::steady_clock::now() - sent;
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].type, PACKET_TYPE_ACKNOWLEDGE);
    EXPECT_EQ(answer[0].id, 9u);
    EXPECT_LT(waited, std::chrono::milliseconds(100));
    ASSERT_TRUE(server.core.PollPacket(&packet));
    EXPECT_EQ(packet.mPacketId, 9u);
}

// Under load the processing thread, which takes the acknowledgements, also
// sends: a record queued while the one before waits for its
// acknowledgement leaves at once, not when a resend next falls due.
TEST(CNetCoreThreadTest, WithoutAGateARecordQueuedBehindAnUnacknowledgedOneLeavesAtOnce) {
    UngatedServer server;
    server.setting.mReliablePacketDelay = 2000;
    ASSERT_TRUE(server.Start());
    const IPAddress peer = server.peer.Address();
    CBitStream payload;
    // The core's threads settle into their waits first.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_NE(server.core.PushPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, 1), &peer), 0u);
    const std::vector<Record> first = server.peer.Listen();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].payload, "a");
    // Not acknowledged: the next one queues behind it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto pushed = std::chrono::steady_clock::now();
    ASSERT_NE(server.core.PushPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, 2), &peer), 0u);
    const std::vector<Record> second = server.peer.Listen();
    const auto waited = std::chrono::steady_clock::now() - pushed;
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].payload, "ab");
    // The sending thread, asleep until a quarter second after the start,
    // would be later.
    EXPECT_LT(waited, std::chrono::milliseconds(50));
}

}  // namespace
