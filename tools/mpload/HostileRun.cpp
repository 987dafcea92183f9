#include "HostileRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Cabin.h"
#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "ServerProcess.h"
#include "SilentSource.h"
#include "engine/core/Log.h"

namespace {

constexpr int kLinesPerSecond = 10;
// Well past the seats' own: the spammer, the silent ones, the flood and
// the newcomer.
constexpr int kSpammerSeat = 1000;
constexpr int kNewcomerSeat = 1001;

std::string SilentHost(int index) {
    return "127.4." + std::to_string(index / 250) + "." + std::to_string(index % 250 + 1);
}
std::string FloodHost(int index) {
    return "127.5." + std::to_string(index / 250) + "." + std::to_string(index % 250 + 1);
}

void Registration(SilentSource& source, const IPAddress& server, bool subscribe) {
    CClientRegisterAppAvatar registration;
    registration.SetPlayerName("silent");
    source.Send(registration, server);
    if (!subscribe) return;
    CClientRegisterService services;
    services.AllocateMemory(2);
    services.mServices[0].mServiceID = 5;
    services.mServices[1].mServiceID = 9;
    source.Send(services, server);
}

// One line every 100 ms, the seats taking turns, over `seconds`; then the
// wait for the last of them.
ChatSample MeasureChat(Cabin& cabin, double seconds) {
    auto& seats = cabin.Seats();
    for (auto& seat : seats) seat->TakeLineLatencies();
    const long before = cabin.Count([](const LoadSeat& s) { return s.LinesHeard(); });
    const int lines = static_cast<int>(seconds * kLinesPerSecond);
    for (int line = 0; line < lines; ++line) {
        seats[static_cast<size_t>(line) % seats.size()]->Say();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 / kLinesPerSecond));
    }
    ChatSample sample;
    sample.owed = static_cast<long>(lines) * static_cast<long>(seats.size());
    const auto heard = [&] { return cabin.Count([](const LoadSeat& s) { return s.LinesHeard(); }) - before; };
    WaitFor([&] { return heard() >= sample.owed; }, 10);
    sample.received = heard();
    std::vector<double> millis;
    for (auto& seat : seats) {
        std::vector<double> some = seat->TakeLineLatencies();
        millis.insert(millis.end(), some.begin(), some.end());
    }
    std::sort(millis.begin(), millis.end());
    if (!millis.empty()) {
        sample.p50 = millis[(millis.size() - 1) / 2];
        sample.p99 = millis[static_cast<size_t>(0.99 * static_cast<double>(millis.size() - 1))];
        sample.worst = millis.back();
    }
    return sample;
}

}  // namespace

HostileReport RunHostile(const HostileOptions& options) {
    HostileReport report;
    ServerOptions server;
    server.latency = options.latency;
    server.pingTimeOut = options.pingTimeOut;
    server.pingRetry = options.pingRetry;
    report.livenessSeconds = options.pingTimeOut * (options.pingRetry + 1.0) / 1000.0;
    ServerProcess process;
    if (!process.Start(server, true)) return report;
    engine::setLogSink([](const engine::LogLine&) {});
    IPAddress address;
    address.Set("127.0.0.1", process.Port());
    {
        Cabin cabin(options.seats, 0, options.latency, 2, process.Port());
        Cabin spammer(1, kSpammerSeat, options.latency, 1, process.Port());
        if (!cabin.Started() || !spammer.Started()) return report;
        for (auto& seat : cabin.Seats()) seat->Register();
        spammer.Seats().front()->Register();
        WaitFor(
            [&] { return cabin.Count([](const LoadSeat& s) { return s.Registered() ? 1L : 0L; }) == options.seats; },
            10);
        for (auto& seat : cabin.Seats()) seat->Subscribe();
        WaitFor(
            [&] { return cabin.Count([](const LoadSeat& s) { return s.Subscribed() ? 1L : 0L; }) == options.seats; },
            10);
        report.started = true;
        report.unloaded = MeasureChat(cabin, options.measureSeconds);

        // Clients that register, subscribe and then never answer again, and
        // a seat saying a line every few milliseconds.
        std::vector<std::unique_ptr<SilentSource>> silent;
        for (int i = 0; i < options.silentClients; ++i) {
            silent.push_back(std::make_unique<SilentSource>());
            if (silent.back()->Open(SilentHost(i))) Registration(*silent.back(), address, true);
        }
        std::atomic<bool> stopSpam{false};
        std::thread spam([&] {
            const auto every = std::chrono::microseconds(1000000 / std::max(1, options.spamLinesPerSecond));
            while (!stopSpam.load()) {
                spammer.Seats().front()->Chatter();
                std::this_thread::sleep_for(every);
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        report.silentAndSpam = MeasureChat(cabin, options.measureSeconds);
        stopSpam = true;
        spam.join();
        // The silent ones gone before the flood.
        std::this_thread::sleep_for(std::chrono::duration<double>(report.livenessSeconds + 1));
        silent.clear();

        // Strangers register from many hosts within a moment and fall
        // silent; a new seat keeps asking to get in meanwhile.
        std::vector<std::unique_ptr<SilentSource>> flood;
        const auto floodStart = LoadSeat::Clock::now();
        const auto gap = std::chrono::duration<double>(options.floodSeconds / std::max(1, options.floodRegistrations));
        for (int i = 0; i < options.floodRegistrations; ++i) {
            flood.push_back(std::make_unique<SilentSource>());
            if (flood.back()->Open(FloodHost(i % options.floodHosts))) Registration(*flood.back(), address, false);
            std::this_thread::sleep_until(floodStart + gap * (i + 1));
        }
        Cabin newcomer(1, kNewcomerSeat, options.latency, 1, process.Port());
        std::thread knock([&] {
            LoadSeat& seat = *newcomer.Seats().front();
            const auto deadline = floodStart + std::chrono::duration<double>(report.livenessSeconds * 3 + 10);
            while (!seat.Registered() && LoadSeat::Clock::now() < deadline) {
                seat.Register();
                WaitFor([&] { return seat.Registered(); }, 1);
            }
            report.newcomerRefused = seat.Refused();
            if (seat.Registered())
                report.newcomerSeconds = std::chrono::duration<double>(LoadSeat::Clock::now() - floodStart).count();
        });
        report.flood = MeasureChat(cabin, options.measureSeconds);
        knock.join();
    }
    process.Stop();
    engine::setLogSink({});
    return report;
}

void HostileReport::Print(std::FILE* out) const {
    std::fprintf(out, "%-28s %8s %8s %8s %8s %8s\n", "well-behaved seats' chat", "owed", "received", "p50 ms", "p99 ms",
                 "worst ms");
    const struct {
        const char* name;
        const ChatSample& sample;
    } rows[] = {{"unloaded", unloaded}, {"60 silent and a spammer", silentAndSpam}, {"registration flood", flood}};
    for (const auto& row : rows)
        std::fprintf(out, "%-28s %8ld %8ld %8.1f %8.1f %8.1f\n", row.name, row.sample.owed, row.sample.received,
                     row.sample.p50, row.sample.p99, row.sample.worst);
    std::fprintf(out, "a new seat got in %.2f s after the flood began (liveness time-out %.2f s)%s\n", newcomerSeconds,
                 livenessSeconds, newcomerRefused ? ", told \"server full\" before" : "");
}
