#pragma once

#include <cstdio>
#include <string>

// What the server is started with; every cap bounds what one client can
// make the server hold.
struct ServerOptions {
    unsigned short port = 6000;
    int maxClients = 400;
    int maxRooms = 32;
    int maxRoomPlayers = 8;
    int maxNameLength = 32;   // player and room names, bytes
    int maxChatLength = 200;  // one chat line, bytes
    int chatHistory = 20;     // global lines kept for newcomers
    int maxScores = 1000;     // best scores kept, one per player name
    int maxTopScores = 20;    // rows of one top table
    int maxQueued = 0;        // packets waiting per client behind the window; 0: see QueuedPerClient
    int window = 16;          // reliable packets in flight per client
    unsigned latency = 5;     // ms between two datagrams, as the clients ship
    unsigned stepWait = 1;    // ms one step waits for a packet
    unsigned pingTimeOut = 4000;
    unsigned short pingRetry = 5;
    unsigned reliableDelay = 200;
    unsigned short reliableRetry = 3;
    unsigned packetSize = 4096;
    // The socket's receive buffer: room for 400 clients answering at once.
    unsigned receiveBufferKilobytes = 4096;
    // What one sender (a host) may send a second; twice that at once.
    int registrationsPerSecond = 1;
    int chatLinesPerSecond = 5;
    int packetsPerSecond = 100;
    int logLinesPerSecond = 20;
    std::string seatMap;             // file of "ADDRESS SEAT" lines; empty: seats in order of arrival
    bool plainRegistration = false;  // answer every registration with 5001
    bool verbose = false;
};

// What one sender may say at once: twice its rate, at least four.
int BurstOf(int perSecond);
// The packets held for one client: those given, or room for a burst of
// chat from every client at once and a little more.
int QueuedPerClient(const ServerOptions& options);

enum class ParseOutcome { Run, Help, Error };

// Reads the command line into `options`; `error` says what was wrong.
ParseOutcome ParseServerOptions(int argc, char** argv, ServerOptions* options, std::string* error);
void PrintServerHelp(std::FILE* out, const char* program);
