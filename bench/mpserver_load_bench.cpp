// The reference server for a whole aircraft: the load tool's run (seats on
// their own loopback addresses, real transport cores and packets, the
// server in a process of its own) at 48, 150, 300 and 400 seats, at the
// shipped latency setting (5 ms) and at 0; and the well-behaved seats'
// chat while others misbehave. Every figure of a run is a counter of that
// run: per step what was owed and received, the median, 99th percentile
// and worst latency; the server's processor time and how far its peak
// memory rose.
#include <benchmark/benchmark.h>

#include <cctype>
#include <string>

#include "HostileRun.h"
#include "JOXExtensions/NetworkClient/CPacket.h"
#include "LoadRun.h"

namespace {

// "a line from every seat" makes "a_line_from_every_seat".
std::string CounterName(const std::string& step, const char* what) {
    std::string name;
    for (char c : step) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "." + what;
}

void BM_AircraftLoad(benchmark::State& state) {
    CPacket::SetPrinting(false);
    LoadOptions options;
    options.seats = static_cast<int>(state.range(0));
    options.latency = static_cast<unsigned>(state.range(1));
    LoadReport report;
    for (auto _ : state) report = RunLoad(options);
    if (!report.started) {
        state.SkipWithError("the seats or the server did not start");
        return;
    }
    for (const LoadStep& step : report.steps) {
        state.counters[CounterName(step.name, "owed")] = static_cast<double>(step.owed);
        state.counters[CounterName(step.name, "received")] = static_cast<double>(step.received);
        state.counters[CounterName(step.name, "twice")] = static_cast<double>(step.twice);
        if (step.worst > 0) {
            state.counters[CounterName(step.name, "p50_ms")] = step.p50;
            state.counters[CounterName(step.name, "p99_ms")] = step.p99;
            state.counters[CounterName(step.name, "worst_ms")] = step.worst;
        }
        state.counters[CounterName(step.name, "took_s")] = step.seconds;
    }
    state.counters["server_cpu_s"] = report.serverCpuSeconds;
    state.counters["server_grown_kB"] = static_cast<double>(report.serverGrownKilobytes);
    state.counters["server_dropped"] = static_cast<double>(report.serverDropped);
    state.counters["server_sent_again"] = static_cast<double>(report.serverResent);
    report.Print(stdout);
}
BENCHMARK(BM_AircraftLoad)
    ->ArgNames({"seats", "latency_ms"})
    ->ArgsProduct({{48, 150, 300, 400}, {5, 0}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

void BM_WellBehavedAmongMisbehaving(benchmark::State& state) {
    CPacket::SetPrinting(false);
    HostileOptions options;
    options.latency = static_cast<unsigned>(state.range(0));
    HostileReport report;
    for (auto _ : state) report = RunHostile(options);
    if (!report.started) {
        state.SkipWithError("the seats or the server did not start");
        return;
    }
    const struct {
        const char* name;
        const ChatSample& sample;
    } rows[] = {{"unloaded", report.unloaded}, {"silent_and_spam", report.silentAndSpam}, {"flood", report.flood}};
    for (const auto& row : rows) {
        state.counters[std::string(row.name) + ".owed"] = static_cast<double>(row.sample.owed);
        state.counters[std::string(row.name) + ".received"] = static_cast<double>(row.sample.received);
        state.counters[std::string(row.name) + ".p50_ms"] = row.sample.p50;
        state.counters[std::string(row.name) + ".p99_ms"] = row.sample.p99;
        state.counters[std::string(row.name) + ".worst_ms"] = row.sample.worst;
    }
    state.counters["newcomer_s"] = report.newcomerSeconds;
    report.Print(stdout);
}
BENCHMARK(BM_WellBehavedAmongMisbehaving)
    ->ArgName("latency_ms")
    ->Arg(5)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
