#pragma once

#include <cstdio>
#include <string>
#include <vector>

// What one load run asks: how many seats, at which latency setting (the
// clients' and the server's), and how long each step may take.
struct LoadOptions {
    int seats = 48;
    unsigned latency = 5;
    int lines = 5;         // global chat lines from one seat, 250 ms apart
    int workers = 4;       // threads stepping the seats
    int stepSeconds = 30;  // the longest wait for one step to complete
    bool quietServer = true;
};

// One step of the run: what was owed to the seats, what they received
// (each arrival counted once), and how long it took each (in milliseconds:
// median, 99th percentile and the worst), and the server's processor time.
struct LoadStep {
    std::string name;
    long owed = 0;
    long received = 0;
    long twice = 0;  // arrivals of what had arrived already
    double p50 = 0;
    double p99 = 0;
    double worst = 0;
    double seconds = 0;
    double serverCpuSeconds = 0;
};

struct LoadReport {
    bool started = false;
    int seats = 0;
    unsigned latency = 0;
    std::vector<LoadStep> steps;
    double serverCpuSeconds = 0;
    long serverGrownKilobytes = 0;  // its peak memory above what it started with
    long serverDropped = 0;         // what the server says it dropped or had refused
    long serverRefused = 0;
    long serverResent = 0;  // sent again after the transport gave up

    // Everything owed arrived and the server dropped nothing (a push the
    // transport refused waits in its client's outbox).
    bool Complete() const;
    void Print(std::FILE* out) const;
};

// The seats against a reference server of their own, step by step: all
// register; all subscribe to the room list, the global chat and the
// profiles; one seat says `lines` lines; every seat says one line at once;
// one seat in eight opens a room and the others ask to join it.
LoadReport RunLoad(const LoadOptions& options);
