// The transport against ENet on the real clock over loopback, side by side:
// an idle started core, the reliable echo round trip, reliable throughput
// and pushes that outrun the wire (the flood has a program of its own). Every figure is a counter of a
// single run (Iterations(1)); processor time is the whole process's, both
// ends included. The transport runs with its shipped settings (threads on,
// 30 us receive timeout, 3 sends 200 ms apart) unless a case names another
// latency or the application-driven mode (no threads, a select timeout of
// 0, the application's waits stepping the core); ENet with its defaults,
// serviced with a 1 ms wait.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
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
constexpr int kBackPressurePushes = 30000;

// Every case is one run on the real clock, reported in milliseconds.
void OneRealRun(benchmark::internal::Benchmark* bench) {
    bench->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

struct QuietLog {
    QuietLog() {
        engine::setLogSink([](const engine::LogLine&) {});
    }
    ~QuietLog() { engine::setLogSink({}); }
};

CBitStream* Fill(CBitStream& stream, size_t bytes) {
    stream.Reset();
    for (size_t i = 0; i < bytes; ++i) stream.Write(static_cast<unsigned char>(i));
    return &stream;
}

// --- idle -------------------------------------------------------------------

constexpr auto kIdleSpell = std::chrono::seconds(3);

void MeasureIdle(benchmark::State& state) {
    for (auto _ : state) {
        bench::CpuShare share;
        std::this_thread::sleep_for(kIdleSpell);
        state.counters["cpu_percent_of_a_core"] = share.Percent();
    }
}

void BM_Idle_Tintpool(benchmark::State& state) {
    QuietLog quiet;
    CNetCore core;
    CNetSetting setting;
    if (!StartOnFreePort(core, setting)) return state.SkipWithError("no loopback port");
    MeasureIdle(state);
}
BENCHMARK(BM_Idle_Tintpool)->Apply(OneRealRun);

void BM_Idle_Enet(benchmark::State& state) {
    bench::EnetPair pair(bench::EnetPair::Mode::Count);
    if (!pair.Start(false)) return state.SkipWithError("enet host");
    MeasureIdle(state);
}
BENCHMARK(BM_Idle_Enet)->Apply(OneRealRun);

// --- echo round trip --------------------------------------------------------

constexpr size_t kEchoBytes = 64;

// `trip` makes one round trip and says whether the echo came back.
template <typename RoundTrip>
void MeasureEcho(benchmark::State& state, int trips, RoundTrip trip) {
    std::vector<double> micros;
    int lost = 0;
    for (auto _ : state) {
        bench::CpuShare share;
        for (int i = 0; i < trips; ++i) {
            const Clock::time_point start = Clock::now();
            if (trip())
                micros.push_back(bench::MicrosSince(start));
            else
                ++lost;
        }
        state.counters["cpu_us_per_round_trip"] = share.CpuMicros() / trips;
    }
    bench::ReportPercentiles(state, "rtt", micros);
    state.counters["lost"] = lost;
}

TintpoolPair::Threads ThreadsOf(int64_t applicationDriven) {
    return applicationDriven ? TintpoolPair::Threads::ApplicationDriven : TintpoolPair::Threads::On;
}

// Args: latency, round trips, application-driven.
void BM_EchoRoundTrip_Tintpool(benchmark::State& state) {
    QuietLog quiet;
    TintpoolPair pair(TintpoolPair::Mode::Echo, static_cast<unsigned>(state.range(0)), ThreadsOf(state.range(2)));
    if (!pair.Start()) return state.SkipWithError("no loopback ports");
    CBitStream payload;
    CReceivedPacket packet;
    MeasureEcho(state, static_cast<int>(state.range(1)), [&] {
        if (pair.client.PushPacket(PACKET_TYPE_RELIABLE, false, Fill(payload, kEchoBytes), nullptr) == 0) return false;
        while (pair.client.WaitPacket(&packet, 2000)) {
            if (packet.mType == PACKET_TYPE_SENDING_FAILED) return false;
            if (packet.mType == PACKET_TYPE_RELIABLE) return true;
        }
        return false;
    });
}
BENCHMARK(BM_EchoRoundTrip_Tintpool)
    ->ArgNames({"latency", "trips", "app_driven"})
    ->Args({kShippedLatency, 300, 0})
    ->Args({0, 2000, 0})
    ->Args({0, 2000, 1})
    ->Apply(OneRealRun);

void BM_EchoRoundTrip_Enet(benchmark::State& state) {
    bench::EnetPair pair(bench::EnetPair::Mode::Echo);
    if (!pair.Start(true)) return state.SkipWithError("enet connect");
    const std::vector<unsigned char> bytes(kEchoBytes, 'e');
    MeasureEcho(state, static_cast<int>(state.range(0)), [&] { return pair.RoundTrip(bytes, 2000); });
}
BENCHMARK(BM_EchoRoundTrip_Enet)->ArgNames({"trips"})->Arg(2000)->Apply(OneRealRun);

// --- throughput -------------------------------------------------------------

constexpr auto kThroughputSpell = std::chrono::seconds(2);

// `pushSome` queues what it can; `served` counts what the server got.
template <typename PushSome, typename Served>
void MeasureThroughput(benchmark::State& state, PushSome pushSome, Served served) {
    for (auto _ : state) {
        bench::CpuShare share;
        const Clock::time_point end = Clock::now() + kThroughputSpell;
        const long before = served();
        while (Clock::now() < end)
            if (!pushSome()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const long delivered = served() - before;
        const double seconds = std::chrono::duration<double>(kThroughputSpell).count();
        state.counters["packets_per_s"] = static_cast<double>(delivered) / seconds;
        state.counters["cpu_us_per_message"] = delivered > 0 ? share.CpuMicros() / static_cast<double>(delivered) : 0;
    }
}

// Args: payload bytes, latency, application-driven. The client pushes
// reliable packets as fast as its queue takes them; refused pushes wait a
// little and go again. Application-driven, the client steps its core after
// up to 32 pushes, as ENet's client is serviced after its sends.
void BM_Throughput_Tintpool(benchmark::State& state) {
    QuietLog quiet;
    TintpoolPair pair(TintpoolPair::Mode::Count, static_cast<unsigned>(state.range(1)), ThreadsOf(state.range(2)));
    if (!pair.Start()) return state.SkipWithError("no loopback ports");
    CBitStream payload;
    Fill(payload, static_cast<size_t>(state.range(0)));
    const unsigned size = payload.GetBytePosition();
    const bool step = pair.ApplicationDriven();
    MeasureThroughput(
        state,
        [&] {
            bool taken = true;
            for (int i = 0; i < (step ? 32 : 1) && taken; ++i) {
                payload.SetBytePosition(size);
                taken = pair.client.PushPacket(PACKET_TYPE_RELIABLE, false, &payload, nullptr) != 0;
            }
            if (step) pair.client.Process();
            return taken || step;
        },
        [&] { return pair.Served(); });
}
BENCHMARK(BM_Throughput_Tintpool)
    ->ArgNames({"bytes", "latency", "app_driven"})
    ->Args({64, kShippedLatency, 0})
    ->Args({1024, kShippedLatency, 0})
    ->Args({64, 0, 0})
    ->Args({1024, 0, 0})
    ->Args({64, 0, 1})
    ->Args({1024, 0, 1})
    ->Apply(OneRealRun);

// The same window of packets in flight as the transport's send queue.
void BM_Throughput_Enet(benchmark::State& state) {
    bench::EnetPair pair(bench::EnetPair::Mode::Count);
    if (!pair.Start(true)) return state.SkipWithError("enet connect");
    const std::vector<unsigned char> bytes(static_cast<size_t>(state.range(0)), 't');
    MeasureThroughput(
        state,
        [&] {
            for (int i = 0; i < 32 && pair.MayQueue(); ++i) pair.Send(bytes.data(), bytes.size());
            pair.ServiceClient();
            return pair.MayQueue();
        },
        [&] { return pair.Served(); });
}
BENCHMARK(BM_Throughput_Enet)->ArgNames({"bytes"})->Arg(64)->Arg(1024)->Apply(OneRealRun);

// --- back-pressure ----------------------------------------------------------

// `push` queues one packet and says whether it was taken; the heap grown
// since `heapBefore` is what the queue holds.
template <typename Push>
void MeasurePushes(benchmark::State& state, double heapBefore, Push push) {
    for (auto _ : state) {
        int accepted = 0;
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kBackPressurePushes; ++i) accepted += push();
        state.counters["us_per_push"] = bench::MicrosSince(start) / kBackPressurePushes;
        state.counters["accepted"] = accepted;
        state.counters["refused"] = kBackPressurePushes - accepted;
        state.counters["heap_MB"] = (bench::HeapInUse() - heapBefore) / 1e6;
    }
}

// 30,000 reliable pushes of 64 bytes with nothing draining the queue: a
// core without threads that is never stepped.
void BM_BackPressure_Tintpool(benchmark::State& state) {
    QuietLog quiet;
    const double heapBefore = bench::HeapInUse();
    CNetCore core;
    CNetSetting setting = QuietSetting(LoopbackAddress(9));
    if (!StartOnFreePort(core, setting)) return state.SkipWithError("no loopback port");
    CBitStream payload;
    Fill(payload, 64);
    MeasurePushes(state, heapBefore, [&] {
        payload.SetBytePosition(64);
        return core.PushPacket(PACKET_TYPE_RELIABLE, false, &payload, nullptr) != 0;
    });
}
BENCHMARK(BM_BackPressure_Tintpool)->Apply(OneRealRun);

// ENet queues whatever it is given; the client is not serviced meanwhile.
void BM_BackPressure_Enet(benchmark::State& state) {
    bench::EnetPair pair(bench::EnetPair::Mode::Count);
    if (!pair.Start(true)) return state.SkipWithError("enet connect");
    const std::vector<unsigned char> bytes(64, 'b');
    MeasurePushes(state, bench::HeapInUse(), [&] {
        pair.Send(bytes.data(), bytes.size());
        return true;
    });
}
BENCHMARK(BM_BackPressure_Enet)->Apply(OneRealRun);

}  // namespace

BENCHMARK_MAIN();
