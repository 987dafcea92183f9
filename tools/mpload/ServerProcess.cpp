#include "ServerProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "JOXExtensions/NetworkClient/CPacket.h"
#include "MpServer.h"
#include "engine/core/Log.h"

namespace {

std::atomic<bool> gStop{false};
void OnTerm(int) { gStop = true; }

// The server's side of the fork: starts, tells the port, runs until told to
// stop, tells what it counted.
[[noreturn]] void RunChild(const ServerOptions& options, bool quiet, int report) {
    if (quiet) engine::setLogSink([](const engine::LogLine&) {});
    CPacket::SetPrinting(false);
    std::signal(SIGTERM, OnTerm);
    MpServer server(options);
    unsigned short port = server.Start() ? server.Port() : 0;
    if (::write(report, &port, sizeof port) != sizeof port || port == 0) _exit(1);
    server.Run(gStop);
    const long counts[3] = {server.DroppedPackets(), server.RefusedPushes(), server.ResentPackets()};
    if (::write(report, counts, sizeof counts) != sizeof counts) _exit(1);
    server.Stop();
    _exit(0);
}

bool ReadAll(int fd, void* into, size_t size) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

ServerProcess::~ServerProcess() { Stop(); }

bool ServerProcess::Start(ServerOptions options, bool quiet) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return false;
        // A port of the range below the ephemeral one, different each try.
        options.port = static_cast<unsigned short>(20000 + (::getpid() * 7 + attempt * 911) % 9000);
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            ::close(pipeEnds[0]);
            RunChild(options, quiet, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        unsigned short port = 0;
        if (ReadAll(pipeEnds[0], &port, sizeof port) && port != 0) {
            mPid = pid;
            mReport = pipeEnds[0];
            mPort = port;
            mReadyKilobytes = StatusKilobytes("VmRSS:");
            return true;
        }
        ::close(pipeEnds[0]);
        ::waitpid(pid, nullptr, 0);
    }
    return false;
}

void ServerProcess::Stop() {
    if (mPid <= 0) return;
    ::kill(mPid, SIGTERM);
    long counts[3] = {};
    if (ReadAll(mReport, counts, sizeof counts)) std::copy(counts, counts + 3, mCounts);
    ::waitpid(mPid, nullptr, 0);
    ::close(mReport);
    mPid = -1;
    mReport = -1;
}

double ServerProcess::CpuSeconds() const {
    if (mPid <= 0) return 0;
    std::ifstream in("/proc/" + std::to_string(mPid) + "/stat");
    std::string line;
    std::getline(in, line);
    // The fields after the command, which may hold spaces: utime and stime
    // are the 12th and 13th of them.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i == 12) user = std::stoull(field);
        if (i == 13) system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

long ServerProcess::StatusKilobytes(const char* field) const {
    if (mPid <= 0) return 0;
    std::ifstream in("/proc/" + std::to_string(mPid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, std::strlen(field), field) == 0) return std::atol(line.c_str() + std::strlen(field));
    return 0;
}
