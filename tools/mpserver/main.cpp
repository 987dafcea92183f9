// mpserver [options]: the reference multiplayer server; --help lists the
// options and the caps.
#include <csignal>
#include <cstdio>

#include "JOXExtensions/NetworkClient/CPacket.h"
#include "MpServer.h"

namespace {

std::atomic<bool> gStop{false};

void OnSignal(int) { gStop = true; }

}  // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    std::string error;
    switch (ParseServerOptions(argc, argv, &options, &error)) {
        case ParseOutcome::Help: PrintServerHelp(stdout, argv[0]); return 0;
        case ParseOutcome::Error:
            std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
            PrintServerHelp(stderr, argv[0]);
            return 2;
        case ParseOutcome::Run: break;
    }
    CPacket::SetPrinting(options.verbose);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    MpServer server(options);
    if (!server.Start()) return 1;
    std::printf("mpserver listening on UDP port %u\n", server.Port());
    std::fflush(stdout);
    server.Run(gStop);
    server.Stop();
    return 0;
}
