// A legitimate client's acknowledgements while a hostile peer floods the
// server over loopback, on the real clock, beside ENet under the same
// flood. Every figure is a counter of a single run (Iterations(1)). The
// transport runs with its shipped settings (threads on, 30 us receive
// timeout, 3 sends 200 ms apart) at the latency the case names; ENet with
// its defaults, serviced with a 1 ms wait.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "harness/TransportFakes.h"
#include "net/transport/CNetCore.h"
#include "support/EnetLoopback.h"
#include "support/LoopbackMeasures.h"
#include "support/TintpoolPair.h"

namespace {

using namespace transport_test;
using bench::Clock;
using bench::TintpoolPair;

constexpr unsigned kShippedLatency = 5;
constexpr auto kFloodSpell = std::chrono::seconds(3);
constexpr auto kLegitimatePeriod = std::chrono::milliseconds(10);
// Slower than every other gate opening at the shipped latency: the share of
// the openings one of two busy peers gets.
constexpr int kSlowLegitimatePeriodMs = 25;
constexpr int kHostileRecords = 340;

// A datagram a millisecond of 340 reliable records, each with an id not
// seen before, from one socket, until stopped.
class Flood {
public:
    explicit Flood(unsigned short port) : mSocket(port) {}
    ~Flood() { Stop(); }
    void Start() {
        mThread = std::thread([this] {
            unsigned id = 1;
            Clock::time_point next = Clock::now();
            while (!mStop) {
                std::vector<Record> records(kHostileRecords);
                for (Record& record : records) record = {PACKET_TYPE_RELIABLE, id++, ""};
                mSocket.Send(BuildDatagram(records));
                next += std::chrono::milliseconds(1);
                std::this_thread::sleep_until(next);
            }
        });
    }
    void Stop() {
        mStop = true;
        if (mThread.joinable()) mThread.join();
    }

private:
    bench::RawSender mSocket;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

// Many sources, each a socket of its own sending one reliable record with
// a fresh id every 500 ms, spread evenly: 150 of them are 300 datagrams a
// second, some 12 KB/s, each source new to the server's history.
constexpr int kStrangerSources = 150;
constexpr auto kStrangerPeriod = std::chrono::milliseconds(500);

class Strangers {
public:
    Strangers(unsigned short port, int sources) {
        for (int i = 0; i < sources; ++i) mSockets.emplace_back(new bench::RawSender(port));
    }
    ~Strangers() { Stop(); }
    void Start() {
        mThread = std::thread([this] {
            unsigned id = 1;
            const auto step = kStrangerPeriod / static_cast<int>(mSockets.size());
            Clock::time_point next = Clock::now();
            for (size_t source = 0; !mStop; source = (source + 1) % mSockets.size()) {
                mSockets[source]->Send(BuildDatagram({{PACKET_TYPE_RELIABLE, id++, ""}}));
                next += step;
                std::this_thread::sleep_until(next);
            }
        });
    }
    void Stop() {
        mStop = true;
        if (mThread.joinable()) mThread.join();
    }

private:
    std::vector<std::unique_ptr<bench::RawSender>> mSockets;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

CBitStream* Fill(CBitStream& stream, size_t bytes) {
    stream.Reset();
    for (size_t i = 0; i < bytes; ++i) stream.Write(static_cast<unsigned char>(i));
    return &stream;
}

// Args: latency, flood (0 none, 1 one hostile socket, 2 the many
// sources), milliseconds between the legitimate client's reliable packets,
// notified on acknowledgement: how many fail, how long their
// acknowledgements take.
void BM_Flood_Tintpool(benchmark::State& state) {
    engine::setLogSink([](const engine::LogLine&) {});
    TintpoolPair pair(TintpoolPair::Mode::Count, static_cast<unsigned>(state.range(0)));
    if (!pair.Start()) return state.SkipWithError("no loopback ports");
    Flood flood(pair.server.GetSendingPort());
    Strangers strangers(pair.server.GetSendingPort(), kStrangerSources);
    if (state.range(1) == 1) flood.Start();
    if (state.range(1) == 2) strangers.Start();
    CBitStream payload;
    CReceivedPacket packet;
    std::map<unsigned, Clock::time_point> waiting;
    std::vector<double> micros;
    int failed = 0, sent = 0;
    for (auto _ : state) {
        const Clock::time_point end = Clock::now() + kFloodSpell;
        Clock::time_point next = Clock::now();
        const auto period = std::chrono::milliseconds(state.range(2));
        // Pushes for the spell, then a second for the last answers.
        while (Clock::now() < end + std::chrono::seconds(1) && (Clock::now() < end || !waiting.empty())) {
            if (Clock::now() >= next && Clock::now() < end) {
                const unsigned id = pair.client.PushPacket(PACKET_TYPE_RELIABLE, true, Fill(payload, 16), nullptr);
                if (id != 0) waiting[id] = Clock::now();
                ++sent;
                next += period;
            }
            if (!pair.client.WaitPacket(&packet, 1)) continue;
            const auto it = waiting.find(packet.mPacketId);
            if (it == waiting.end()) continue;
            if (packet.mType == PACKET_TYPE_ACKNOWLEDGE) micros.push_back(bench::MicrosSince(it->second));
            if (packet.mType == PACKET_TYPE_SENDING_FAILED) ++failed;
            waiting.erase(it);
        }
    }
    flood.Stop();
    strangers.Stop();
    state.counters["sent"] = sent;
    state.counters["failed"] = failed + static_cast<double>(waiting.size());
    bench::ReportPercentiles(state, "ack", micros);
    state.counters["hostile_records_delivered"] = static_cast<double>(pair.Served());
    engine::setLogSink({});
}
BENCHMARK(BM_Flood_Tintpool)
    ->ArgNames({"latency", "flooded", "period_ms"})
    ->Args({kShippedLatency, 0, kLegitimatePeriod.count()})
    ->Args({kShippedLatency, 1, kLegitimatePeriod.count()})
    ->Args({0, 0, kLegitimatePeriod.count()})
    ->Args({0, 1, kLegitimatePeriod.count()})
    ->Args({kShippedLatency, 0, kSlowLegitimatePeriodMs})
    ->Args({kShippedLatency, 1, kSlowLegitimatePeriodMs})
    ->Args({kShippedLatency, 2, kLegitimatePeriod.count()})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// ENet has no acknowledgement for the application to see: the legitimate
// client's echo round trip stands for it, the flood being the same
// datagrams (to ENet, junk).
void BM_Flood_Enet(benchmark::State& state) {
    bench::EnetPair pair(bench::EnetPair::Mode::Echo);
    if (!pair.Start(true)) return state.SkipWithError("enet connect");
    Flood flood(pair.ServerPort());
    if (state.range(0)) flood.Start();
    const std::vector<unsigned char> bytes(16, 'f');
    std::vector<double> micros;
    int lost = 0, sent = 0;
    for (auto _ : state) {
        const Clock::time_point end = Clock::now() + kFloodSpell;
        while (Clock::now() < end) {
            const Clock::time_point start = Clock::now();
            ++sent;
            if (pair.RoundTrip(bytes, 1000))
                micros.push_back(bench::MicrosSince(start));
            else
                ++lost;
            std::this_thread::sleep_until(start + kLegitimatePeriod);
        }
    }
    flood.Stop();
    state.counters["sent"] = sent;
    state.counters["failed"] = lost;
    bench::ReportPercentiles(state, "echo", micros);
}
BENCHMARK(BM_Flood_Enet)
    ->ArgNames({"flooded"})
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
