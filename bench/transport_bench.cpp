// The transport over loopback: datagrams per second from one core to
// another with a few or many records each, a reliable packet's round trip
// to its acknowledgement, and the receive path alone over a full history.
// The clock is moved by hand, so the latency gate never makes a pass wait;
// transport_loopback_bench measures on the real clock.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "harness/TransportFakes.h"
#include "net/transport/CNetCore.h"

namespace {

using namespace transport_test;

// Loopback delivers within the send call, so no receive need wait; a wait
// would be what the figures measure.
constexpr unsigned kNoWait = 0;

struct CorePair {
    CorePair() {
        engine::setLogSink([](const engine::LogLine&) {});
        server.SetClock(&clock);
        client.SetClock(&clock);
        serverSetting = QuietSetting(IPAddress(), kNoWait);
        ok = StartOnFreePort(server, serverSetting);
        clientSetting = QuietSetting(LoopbackAddress(server.GetSendingPort()), kNoWait);
        ok = ok && StartOnFreePort(client, clientSetting);
    }
    ~CorePair() {
        client.Close();
        server.Close();
        engine::setLogSink({});
    }
    ManualClock clock;
    CNetSetting serverSetting, clientSetting;
    CNetCore server, client;
    bool ok = false;
};

void BM_LoopbackDatagrams(benchmark::State& state) {
    CorePair pair;
    if (!pair.ok) {
        state.SkipWithError("no loopback ports");
        return;
    }
    const int records = static_cast<int>(state.range(0));
    CBitStream payload;
    const std::string bytes(64, 'p');
    CReceivedPacket packet;
    long received = 0;
    for (auto _ : state) {
        for (int i = 0; i < records; ++i) {
            payload.Reset();
            payload.Write(static_cast<unsigned>(bytes.size()), bytes.data());
            pair.client.PushPacket(PACKET_TYPE_NON_RELIABLE, false, &payload, nullptr);
        }
        pair.client.Process();
        pair.server.Process();
        while (pair.server.PollPacket(&packet)) ++received;
        pair.clock.Advance(10);
    }
    if (received != static_cast<long>(state.iterations()) * records) state.SkipWithError("records lost on loopback");
    state.SetItemsProcessed(static_cast<long>(state.iterations()));
    state.counters["records"] = benchmark::Counter(static_cast<double>(received), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoopbackDatagrams)->Arg(1)->Arg(16)->Arg(48)->UseRealTime();

void BM_ReliableRoundTrip(benchmark::State& state) {
    CorePair pair;
    if (!pair.ok) {
        state.SkipWithError("no loopback ports");
        return;
    }
    CBitStream payload;
    CReceivedPacket packet;
    long acknowledged = 0;
    for (auto _ : state) {
        payload.Reset();
        payload.Write(0x12345678);
        pair.client.PushPacket(PACKET_TYPE_RELIABLE, true, &payload, nullptr);
        pair.client.Process();  // sends the packet
        pair.server.Process();  // receives it, sends the acknowledgement
        pair.client.Process();  // receives the acknowledgement
        while (pair.server.PollPacket(&packet)) {
        }
        while (pair.client.PollPacket(&packet)) acknowledged += packet.mType == PACKET_TYPE_ACKNOWLEDGE;
        pair.clock.Advance(10);
    }
    if (acknowledged != static_cast<long>(state.iterations())) state.SkipWithError("round trips lost on loopback");
    state.SetItemsProcessed(static_cast<long>(state.iterations()));
}
BENCHMARK(BM_ReliableRoundTrip)->UseRealTime();

// A datagram of 32 reliable records against a history of some 64,000
// live entries (the clock moves a tick every second datagram, and each
// entry is kept for the horizon): each record's repeat check, its entry in
// the history and the forgetting of an old one.
void BM_ReceiveReliableLargeHistory(benchmark::State& state) {
    engine::setLogSink([](const engine::LogLine&) {});
    Endpoint end;
    if (!end.Start()) {
        state.SkipWithError("start");
        return;
    }
    const IPAddress peer = Address("10.0.0.2", 4000);
    const unsigned horizon = end.receiver.GetHistoryHorizon();
    unsigned next = 1;
    for (unsigned tick = 1; tick <= horizon; ++tick) {
        end.clock.Set(tick);
        for (int i = 0; i < 64; ++i) end.receiver.AddInHistory(&peer, next++);
    }
    std::vector<Record> records(32);
    long datagrams = 0;
    for (auto _ : state) {
        if (++datagrams % 2 == 0) end.clock.Advance(1);
        for (Record& record : records) record = {PACKET_TYPE_RELIABLE, next++, "payload"};
        end.network.Receive(BuildDatagram(records), peer);
        end.receiver.Process();
        end.Drain();
        end.sender.RemovePacket(&peer);
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations()) * 32);
    engine::setLogSink({});
}
BENCHMARK(BM_ReceiveReliableLargeHistory);

}  // namespace

BENCHMARK_MAIN();
