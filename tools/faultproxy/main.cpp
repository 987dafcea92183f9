// faultproxy SERVER_PORT [LISTEN_PORT] [--loss P] [--duplicate P] [--reorder P] [--seed N]
// Relays between one client and the server on loopback, both directions
// under the same plan, until interrupted.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FaultProxy.h"

namespace {

void PrintUsage(std::FILE* out, const char* program) {
    std::fprintf(out,
                 "usage: %s SERVER_PORT [LISTEN_PORT] [--loss P] [--duplicate P] [--reorder P] [--seed N]\n"
                 "Relays UDP between one client and the server on 127.0.0.1, dropping, repeating\n"
                 "and reordering datagrams with the probabilities P (0 to 1), both ways alike.\n"
                 "LISTEN_PORT 0 or left out: a free port, printed at start.\n",
                 program);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage(stdout, argv[0]);
        return 0;
    }
    if (argc < 2) {
        PrintUsage(stderr, argv[0]);
        return 2;
    }
    const int serverPort = std::atoi(argv[1]);
    int listenPort = 0;
    unsigned seed = 1;
    faultproxy::FaultPlan plan;
    for (int i = 2; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (hasValue && std::strcmp(argv[i], "--loss") == 0)
            plan.loss = std::atof(argv[++i]);
        else if (hasValue && std::strcmp(argv[i], "--duplicate") == 0)
            plan.duplicate = std::atof(argv[++i]);
        else if (hasValue && std::strcmp(argv[i], "--reorder") == 0)
            plan.reorder = std::atof(argv[++i]);
        else if (hasValue && std::strcmp(argv[i], "--seed") == 0)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (argv[i][0] != '-')
            listenPort = std::atoi(argv[i]);
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (serverPort <= 0 || serverPort > 65535 || listenPort < 0 || listenPort > 65535) {
        std::fprintf(stderr, "ports are 1 to 65535\n");
        return 2;
    }
    faultproxy::FaultProxy proxy(seed);
    if (!proxy.Open(static_cast<unsigned short>(serverPort), static_cast<unsigned short>(listenPort))) {
        std::perror("bind");
        return 1;
    }
    proxy.SetPlan(faultproxy::Direction::ToServer, plan);
    proxy.SetPlan(faultproxy::Direction::ToClient, plan);
    std::printf("relaying 127.0.0.1:%u -> 127.0.0.1:%d\n", proxy.Port(), serverPort);
    std::fflush(stdout);
    for (;;) proxy.Pump(100000);
}
