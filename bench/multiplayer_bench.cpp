// The multiplayer server and client under load: one room chat line from the
// reference server to the 48 players of a room on loopback, with the
// latency of every delivery and the server's processor time per line, at
// the shipped latency setting (5 ms) and at 0; and the client's models
// taking in a flood of player profiles.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "JOXExtensions/NetworkClient/CAppManager.h"
#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"
#include "JOXExtensions/NetworkClient/CLoader.h"
#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "JOXExtensions/NetworkClient/CPlayerData.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"
#include "JOXExtensions/NetworkClient/PacketFactory.h"
#include "MpServer.h"
#include "engine/core/Log.h"
#include "harness/TransportFakes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPlayers = 48;

double ThreadCpuSeconds(pthread_t thread) {
    clockid_t id;
    timespec now{};
    if (pthread_getcpuclockid(thread, &id) != 0 || clock_gettime(id, &now) != 0) return 0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One bare client core that speaks the packets itself.
struct BenchClient {
    // Seat `seat` on a loopback address of its own, as seats differ by host.
    bool Start(unsigned short serverPort, unsigned latency, int seat) {
        setting = transport_test::QuietSetting(transport_test::LoopbackAddress(serverPort), 0);
        setting.mLatency = latency;
        setting.mBindHost = transport_test::Address(transport_test::CabinHost(seat).c_str(), 0).host;
        return transport_test::StartOnFreePort(core, setting);
    }
    void Send(CPacket& packet) {
        CBitStream stream;
        packet.mAppID = 21;
        packet.PackThis(&stream);
        core.PushPacket(PACKET_TYPE_RELIABLE, false, &stream, nullptr);
    }
    // Every application packet received since the last call.
    std::vector<std::unique_ptr<CPacket>> Poll() {
        std::vector<std::unique_ptr<CPacket>> got;
        core.Process();
        CReceivedPacket in;
        while (core.PollPacket(&in)) {
            if (in.mType != PACKET_TYPE_RELIABLE && in.mType != PACKET_TYPE_NON_RELIABLE) continue;
            CPacket header(0);
            header.UnpackThis(&in.mStream);
            in.mStream.SetBytePosition(0);
            std::unique_ptr<CPacket> packet(CreatePacket(header.mPacketID));
            if (packet && packet->UnpackThis(&in.mStream)) got.push_back(std::move(packet));
        }
        return got;
    }
    CNetSetting setting;
    CNetCore core;
    IPAddress me;
    unsigned short room = 0;
    int lines = 0;
    Clock::time_point lastLine;
};

// The server on a thread of its own and 48 players in one room.
struct RoomOf48 {
    explicit RoomOf48(unsigned latency) {
        engine::setLogSink([](const engine::LogLine&) {});
        CPacket::SetPrinting(false);
        ServerOptions options;
        options.latency = latency;
        options.maxRoomPlayers = kPlayers;
        for (int attempt = 0; attempt < 5 && !server; ++attempt) {
            options.port = transport_test::FreeUdpPort();
            server = std::make_unique<MpServer>(options);
            if (!server->Start()) server.reset();
        }
        if (!server) return;
        thread = std::thread([this] { server->Run(stop); });
        clients.resize(kPlayers);
        for (size_t i = 0; i < clients.size(); ++i) {
            clients[i] = std::make_unique<BenchClient>();
            if (!clients[i]->Start(server->Port(), latency, static_cast<int>(i))) return;
        }
        ok = Gather();
    }
    ~RoomOf48() {
        clients.clear();
        stop = true;
        if (thread.joinable()) thread.join();
        server.reset();
        engine::setLogSink({});
    }

    bool Gather() {
        for (auto& client : clients) {
            CClientRegisterAppAvatar registration;
            registration.SetPlayerName("1A");
            client->Send(registration);
        }
        if (!Until([&] { return std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->me.port; }); }))
            return false;
        CClientRequestNewRoom create;
        create.mMaxPlayers = kPlayers;
        clients[0]->Send(create);
        if (!Until([&] { return clients[0]->room != 0; })) return false;
        for (size_t i = 1; i < clients.size(); ++i) {
            CClientRequestJoinRoom join;
            join.mGameRoomID = clients[0]->room;
            clients[i]->Send(join);
        }
        return Until([&] { return std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->room; }); });
    }

    // Steps every client, answering as a client would, until `done`.
    template <typename Done>
    bool Until(Done done, std::chrono::seconds limit = std::chrono::seconds(10)) {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            for (auto& client : clients)
                for (auto& packet : client->Poll()) Handle(*client, *packet);
            if (done()) return true;
        }
        return false;
    }

    void Handle(BenchClient& client, CPacket& packet) {
        switch (packet.mPacketID) {
            case SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE:
                client.me = static_cast<CServerAppRegDone&>(packet).mIP;
                break;
            case SERVER_RESPONSE_NEW_ROOM_CREATED:
            case SERVER_RESPONSE_JOIN_ROOM_REQUEST_ACCEPTED: {
                auto& room = static_cast<CServerGameRoomPlayerList&>(packet);
                for (const CRoomPlayerInfo& player : room.mPlayers)
                    if (player.mIP == client.me) client.room = room.mGameRoomID;
                break;
            }
            case CLIENT_REQUEST_JOIN_ROOM: {
                auto& request = static_cast<CGameRoomPacket&>(packet);
                CClientResponseAddPlayer accept;
                accept.mGameRoomID = request.mGameRoomID;
                accept.mPlayerIP = request.mPlayerIP;
                client.Send(accept);
                break;
            }
            case COMMON_CHAT_DATA:
                ++client.lines;
                client.lastLine = Clock::now();
                break;
            default: break;
        }
    }

    std::unique_ptr<MpServer> server;
    std::atomic<bool> stop{false};
    std::thread thread;
    std::vector<std::unique_ptr<BenchClient>> clients;
    bool ok = false;
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// One line from a player of the room; timed until the last of the 48 (the
// sender too) has it.
void BM_RoomChatFanOut(benchmark::State& state) {
    RoomOf48 room(static_cast<unsigned>(state.range(0)));
    if (!room.ok) {
        state.SkipWithError("the room of 48 did not gather");
        return;
    }
    std::vector<double> latencies;
    const double cpuBefore = ThreadCpuSeconds(room.thread.native_handle());
    int sent = 0;
    for (auto _ : state) {
        // The players take turns, as the server holds each to a few lines a second.
        BenchClient& speaker = *room.clients[static_cast<size_t>(sent) % room.clients.size()];
        ++sent;
        CChatPacket line;
        line.SetChatRoomName(std::to_string(speaker.room).c_str());
        line.SetChatMsg("ready when you are");
        const Clock::time_point start = Clock::now();
        speaker.Send(line);
        const bool all = room.Until([&] {
            return std::all_of(room.clients.begin(), room.clients.end(), [&](auto& c) { return c->lines >= sent; });
        });
        if (!all) {
            state.SkipWithError("a line did not reach every player");
            break;
        }
        for (auto& client : room.clients)
            latencies.push_back(std::chrono::duration<double, std::milli>(client->lastLine - start).count());
    }
    const double cpu = ThreadCpuSeconds(room.thread.native_handle()) - cpuBefore;
    state.counters["p50_ms"] = Percentile(latencies, 0.50);
    state.counters["p99_ms"] = Percentile(latencies, 0.99);
    state.counters["server_cpu_us_per_line"] = sent ? cpu * 1e6 / sent : 0;
    state.SetItemsProcessed(sent);
}
BENCHMARK(BM_RoomChatFanOut)
    ->ArgName("latency_ms")
    ->Arg(5)
    ->Arg(0)
    ->Iterations(100)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// 60 profile packets of 100 new players each into the loaded models.
void BM_ProfilePacketsIntoTheModels(benchmark::State& state) {
    engine::setLogSink([](const engine::LogLine&) {});
    CPacket::SetPrinting(false);
    CAppManager::sharedAppManager()->Init(new CLoader());
    std::vector<std::unique_ptr<CServerResponsePlayerProfile>> packets;
    for (int p = 0; p < 60; ++p) {
        auto packet = std::make_unique<CServerResponsePlayerProfile>();
        packet->AllocateMemory(100);
        for (int i = 0; i < 100; ++i) {
            const int n = p * 100 + i;
            const std::string host = "10.1." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
            packet->mProfiles[i].Set(transport_test::Address(host.c_str(), 5000), ("p" + std::to_string(n)).c_str(),
                                     "1A", 1, 0);
        }
        packets.push_back(std::move(packet));
    }
    for (auto _ : state) {
        for (auto& packet : packets) CNetworkManager::sharedNetworkManager()->Notify(packet.get());
        state.PauseTiming();
        CNetworkPlayerData::ResetForTesting();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations()) * 60);
    engine::setLogSink({});
}
BENCHMARK(BM_ProfilePacketsIntoTheModels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
