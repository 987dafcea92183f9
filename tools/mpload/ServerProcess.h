#pragma once

#include <sys/types.h>

#include <string>

#include "ServerOptions.h"

// The reference server in a process of its own, forked from this one before
// any other thread starts, so that its processor time and memory are its
// own to read.
class ServerProcess {
public:
    ServerProcess() = default;
    virtual ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Forks and starts the server on a free port; false when it did not
    // start. `quiet` sends its log nowhere.
    bool Start(ServerOptions options, bool quiet);
    // Stops it; what it counted (see MpServer) is read back first.
    void Stop();

    unsigned short Port() const { return mPort; }
    // User and system time so far, in seconds; how far its peak resident
    // memory rose above what it had when it was ready, in kB (a forked
    // process starts with its parent's pages). Both 0 once stopped.
    double CpuSeconds() const;
    long GrownKilobytes() const { return StatusKilobytes("VmHWM:") - mReadyKilobytes; }
    // As the server reported them when it stopped.
    long Dropped() const { return mCounts[0]; }
    long Refused() const { return mCounts[1]; }
    long Resent() const { return mCounts[2]; }

private:
    long StatusKilobytes(const char* field) const;

    pid_t mPid = -1;
    int mReport = -1;
    unsigned short mPort = 0;
    long mCounts[3] = {};
    long mReadyKilobytes = 0;
};
