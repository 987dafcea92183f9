#include "LoadRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "Cabin.h"
#include "LoadSeat.h"
#include "ServerProcess.h"
#include "engine/core/Log.h"

namespace {

constexpr int kRoomSize = 8;

double Percentile(std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    return sorted[static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

void Summarise(LoadStep& step, std::vector<double> millis) {
    std::sort(millis.begin(), millis.end());
    step.p50 = Percentile(millis, 0.50);
    step.p99 = Percentile(millis, 0.99);
    step.worst = millis.empty() ? 0 : millis.back();
}

}  // namespace

LoadReport RunLoad(const LoadOptions& options) {
    LoadReport report;
    report.seats = options.seats;
    report.latency = options.latency;
    ServerOptions server;
    server.latency = options.latency;
    server.maxClients = std::max(server.maxClients, options.seats);
    server.maxRoomPlayers = kRoomSize;
    server.maxRooms = std::max(server.maxRooms, options.seats / kRoomSize + 1);
    ServerProcess process;
    // Forked before the seats' threads start.
    if (!process.Start(server, options.quietServer)) return report;
    engine::setLogSink([](const engine::LogLine&) {});
    {
        Cabin cabin(options.seats, 0, options.latency, options.workers, process.Port());
        if (!cabin.Started()) return report;
        report.started = true;
        auto& seats = cabin.Seats();
        const long n = static_cast<long>(seats.size());

        const auto twice = [&] { return cabin.Count([](const LoadSeat& s) { return s.LinesHeardTwice(); }); };
        const auto run = [&](const char* name, long owed, const std::function<void()>& act,
                             const std::function<long()>& received,
                             const std::function<std::vector<double>()>& millis) {
            LoadStep step;
            step.name = name;
            step.owed = owed;
            const double cpuBefore = process.CpuSeconds();
            const long twiceBefore = twice();
            const auto start = LoadSeat::Clock::now();
            act();
            WaitFor([&] { return received() >= owed; }, options.stepSeconds);
            step.seconds = std::chrono::duration<double>(LoadSeat::Clock::now() - start).count();
            step.received = received();
            step.twice = twice() - twiceBefore;
            step.serverCpuSeconds = process.CpuSeconds() - cpuBefore;
            Summarise(step, millis());
            report.steps.push_back(step);
        };
        const auto lineLatencies = [&] {
            std::vector<double> all;
            for (auto& seat : seats) {
                std::vector<double> some = seat->TakeLineLatencies();
                all.insert(all.end(), some.begin(), some.end());
            }
            return all;
        };
        const auto none = [] { return std::vector<double>(); };

        run(
            "register", n,
            [&] {
                for (auto& seat : seats) seat->Register();
            },
            [&] { return cabin.Count([](const LoadSeat& s) { return s.Registered() ? 1L : 0L; }); }, none);
        run(
            "subscribe", n,
            [&] {
                for (auto& seat : seats) seat->Subscribe();
            },
            [&] { return cabin.Count([](const LoadSeat& s) { return s.Subscribed() ? 1L : 0L; }); }, none);

        long heardBefore = cabin.Count([](const LoadSeat& s) { return s.LinesHeard(); });
        const auto heard = [&] { return cabin.Count([](const LoadSeat& s) { return s.LinesHeard(); }) - heardBefore; };
        run(
            "lines from one seat", n * options.lines,
            [&] {
                for (int line = 0; line < options.lines; ++line) {
                    if (line > 0) std::this_thread::sleep_for(std::chrono::milliseconds(250));
                    seats.front()->Say();
                }
            },
            heard, lineLatencies);

        heardBefore = cabin.Count([](const LoadSeat& s) { return s.LinesHeard(); });
        run(
            "a line from every seat", n * n,
            [&] {
                for (auto& seat : seats) seat->Say();
            },
            heard, lineLatencies);

        std::vector<LoadSeat*> owners;
        for (long i = 0; i < n; i += kRoomSize) owners.push_back(seats[static_cast<size_t>(i)].get());
        run(
            "rooms opened", static_cast<long>(owners.size()),
            [&] {
                for (LoadSeat* owner : owners) owner->OpenRoom();
            },
            [&] {
                long open = 0;
                for (LoadSeat* owner : owners) open += owner->Room() != 0;
                return open;
            },
            none);
        run(
            "room joins answered", n - static_cast<long>(owners.size()),
            [&] {
                for (long i = 0; i < n; ++i)
                    if (i % kRoomSize != 0)
                        seats[static_cast<size_t>(i)]->Join(
                            seats[static_cast<size_t>(i / kRoomSize * kRoomSize)]->Room());
            },
            [&] { return cabin.Count([](const LoadSeat& s) { return s.JoinAnswered() ? 1L : 0L; }); },
            [&] {
                std::vector<double> all;
                for (long i = 0; i < n; ++i)
                    if (i % kRoomSize != 0 && seats[static_cast<size_t>(i)]->JoinAnswered())
                        all.push_back(seats[static_cast<size_t>(i)]->JoinMillis());
                return all;
            });
        report.serverCpuSeconds = process.CpuSeconds();
        report.serverGrownKilobytes = process.GrownKilobytes();
    }
    process.Stop();
    report.serverDropped = process.Dropped();
    report.serverRefused = process.Refused();
    report.serverResent = process.Resent();
    engine::setLogSink({});
    return report;
}

bool LoadReport::Complete() const {
    if (!started || serverDropped != 0) return false;
    for (const LoadStep& step : steps)
        if (step.received < step.owed) return false;
    return !steps.empty();
}

void LoadReport::Print(std::FILE* out) const {
    std::fprintf(out, "%d seats, latency %u ms%s\n", seats, latency, started ? "" : ": did not start");
    std::fprintf(out, "%-24s %8s %8s %6s %8s %8s %8s %7s %7s\n", "step", "owed", "received", "twice", "p50 ms",
                 "p99 ms", "worst ms", "took s", "cpu s");
    for (const LoadStep& step : steps)
        std::fprintf(out, "%-24s %8ld %8ld %6ld %8.1f %8.1f %8.1f %7.2f %7.2f\n", step.name.c_str(), step.owed,
                     step.received, step.twice, step.p50, step.p99, step.worst, step.seconds, step.serverCpuSeconds);
    std::fprintf(out,
                 "server: %.2f s of processor time, memory grown %ld kB; packets dropped %ld, pushes refused %ld, "
                 "sent again %ld\n",
                 serverCpuSeconds, serverGrownKilobytes, serverDropped, serverRefused, serverResent);
}
