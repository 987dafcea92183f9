#pragma once

#include <cstdio>

// Well-behaved seats chatting while others misbehave: registered clients
// that never acknowledge nor answer pings, a seat saying far more lines a
// second than it may, and a flood of registrations from strangers that then
// fall silent.
struct HostileOptions {
    unsigned latency = 5;
    int seats = 20;  // well-behaved seats, one line among them every 100 ms
    int silentClients = 60;
    int spamLinesPerSecond = 200;
    int floodRegistrations = 3000;
    int floodHosts = 600;  // the flood's sources spread over these hosts
    double floodSeconds = 0.25;
    double measureSeconds = 2;
    // The server's ping settings: how soon the silent are removed.
    unsigned pingTimeOut = 2000;
    unsigned short pingRetry = 2;
};

// The well-behaved seats' chat over one stretch: deliveries owed and made,
// and their latency in milliseconds.
struct ChatSample {
    long owed = 0;
    long received = 0;
    double p50 = 0;
    double p99 = 0;
    double worst = 0;
};

struct HostileReport {
    bool started = false;
    ChatSample unloaded;
    ChatSample silentAndSpam;  // the silent clients and the spammer at it
    ChatSample flood;          // during and after the registration flood
    // From the flood's start until a new seat got in; negative: never.
    double newcomerSeconds = -1;
    bool newcomerRefused = false;  // told "server full" first
    // How long the server waits on a silent client before removing it.
    double livenessSeconds = 0;

    void Print(std::FILE* out) const;
};

HostileReport RunHostile(const HostileOptions& options);
