// mpload [--seats N] [--latency MS] [--lines N] [--step-seconds S]
// [--server-log] [--hostile]: N seats on their own loopback addresses
// against a reference server of their own; prints what was owed and
// received at each step with its latencies and the server's processor time
// and memory. Exits 1 when something owed did not arrive.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "HostileRun.h"
#include "JOXExtensions/NetworkClient/CPacket.h"
#include "LoadRun.h"

namespace {

void Usage(std::FILE* out, const char* program) {
    std::fprintf(out,
                 "usage: %s [options]\n"
                 "Seats on loopback addresses of their own (127.0.0.2 on) against a reference\n"
                 "server in a process of its own: all register, subscribe to the room list, the\n"
                 "global chat and the profiles; one seat says a few lines; every seat says one\n"
                 "line at once; one seat in eight opens a room and the others join.\n"
                 "\n"
                 "  --seats N         seats (48)\n"
                 "  --latency MS      the clients' and the server's latency setting (5)\n"
                 "  --lines N         lines the one seat says, 250 ms apart (5)\n"
                 "  --step-seconds S  longest wait for one step (30)\n"
                 "  --server-log      the server's log on standard error\n"
                 "  --hostile         instead: well-behaved seats chatting while 60 silent\n"
                 "                    clients and a seat saying 200 lines a second are at it,\n"
                 "                    then while 3,000 strangers register from 600 hosts\n",
                 program);
}

bool Number(const char* text, long low, long high, long* value) {
    if (!text) return false;
    char* end = nullptr;
    *value = std::strtol(text, &end, 10);
    return end && *end == '\0' && end != text && *value >= low && *value <= high;
}

}  // namespace

int main(int argc, char** argv) {
    LoadOptions options;
    bool hostile = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long value = 0;
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--help" || arg == "-h") {
            Usage(stdout, argv[0]);
            return 0;
        } else if (arg == "--hostile") {
            hostile = true;
            continue;
        } else if (arg == "--server-log") {
            options.quietServer = false;
            continue;
        } else if (arg == "--seats" && Number(next, 1, 1000, &value)) {
            options.seats = static_cast<int>(value);
        } else if (arg == "--latency" && Number(next, 0, 1000, &value)) {
            options.latency = static_cast<unsigned>(value);
        } else if (arg == "--lines" && Number(next, 1, 100, &value)) {
            options.lines = static_cast<int>(value);
        } else if (arg == "--step-seconds" && Number(next, 1, 3600, &value)) {
            options.stepSeconds = static_cast<int>(value);
        } else {
            std::fprintf(stderr, "%s: bad argument %s\n", argv[0], arg.c_str());
            Usage(stderr, argv[0]);
            return 2;
        }
        ++i;
    }
    CPacket::SetPrinting(false);
    if (hostile) {
        HostileOptions hostileOptions;
        hostileOptions.latency = options.latency;
        const HostileReport report = RunHostile(hostileOptions);
        report.Print(stdout);
        return report.started && report.newcomerSeconds >= 0 ? 0 : 1;
    }
    const LoadReport report = RunLoad(options);
    report.Print(stdout);
    return report.Complete() ? 0 : 1;
}
