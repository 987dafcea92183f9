#include "ServerOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// One numeric option: its flag, where it goes and its bounds.
struct NumberOption {
    const char* flag;
    long low;
    long high;
    void (*store)(ServerOptions*, long);
};

const NumberOption kNumbers[] = {
    {"--port", 1, 65535, [](ServerOptions* o, long v) { o->port = static_cast<unsigned short>(v); }},
    // No more than the transport watches for pings.
    {"--max-clients", 1, 1024, [](ServerOptions* o, long v) { o->maxClients = static_cast<int>(v); }},
    {"--max-rooms", 1, 4096, [](ServerOptions* o, long v) { o->maxRooms = static_cast<int>(v); }},
    {"--max-room-players", 2, 64, [](ServerOptions* o, long v) { o->maxRoomPlayers = static_cast<int>(v); }},
    {"--max-name", 1, 256, [](ServerOptions* o, long v) { o->maxNameLength = static_cast<int>(v); }},
    {"--max-chat", 1, 1000, [](ServerOptions* o, long v) { o->maxChatLength = static_cast<int>(v); }},
    {"--chat-history", 0, 100, [](ServerOptions* o, long v) { o->chatHistory = static_cast<int>(v); }},
    {"--max-scores", 1, 100000, [](ServerOptions* o, long v) { o->maxScores = static_cast<int>(v); }},
    {"--max-top", 1, 100, [](ServerOptions* o, long v) { o->maxTopScores = static_cast<int>(v); }},
    {"--max-queued", 1, 100000, [](ServerOptions* o, long v) { o->maxQueued = static_cast<int>(v); }},
    {"--window", 1, 1000, [](ServerOptions* o, long v) { o->window = static_cast<int>(v); }},
    {"--latency", 0, 1000, [](ServerOptions* o, long v) { o->latency = static_cast<unsigned>(v); }},
    {"--step-wait", 0, 1000, [](ServerOptions* o, long v) { o->stepWait = static_cast<unsigned>(v); }},
    {"--ping-timeout", 10, 600000, [](ServerOptions* o, long v) { o->pingTimeOut = static_cast<unsigned>(v); }},
    {"--ping-retry", 1, 100, [](ServerOptions* o, long v) { o->pingRetry = static_cast<unsigned short>(v); }},
    {"--reliable-delay", 1, 60000, [](ServerOptions* o, long v) { o->reliableDelay = static_cast<unsigned>(v); }},
    {"--reliable-retry", 1, 100, [](ServerOptions* o, long v) { o->reliableRetry = static_cast<unsigned short>(v); }},
    {"--packet-size", 512, 65000, [](ServerOptions* o, long v) { o->packetSize = static_cast<unsigned>(v); }},
    {"--receive-buffer", 0, 1048576,
     [](ServerOptions* o, long v) { o->receiveBufferKilobytes = static_cast<unsigned>(v); }},
    {"--registrations-per-s", 1, 1000,
     [](ServerOptions* o, long v) { o->registrationsPerSecond = static_cast<int>(v); }},
    {"--chat-per-s", 1, 1000, [](ServerOptions* o, long v) { o->chatLinesPerSecond = static_cast<int>(v); }},
    {"--packets-per-s", 1, 100000, [](ServerOptions* o, long v) { o->packetsPerSecond = static_cast<int>(v); }},
    {"--log-lines-per-s", 1, 100000, [](ServerOptions* o, long v) { o->logLinesPerSecond = static_cast<int>(v); }},
};

bool ReadNumber(const char* text, long* value) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    *value = std::strtol(text, &end, 10);
    return errno == 0 && end && *end == '\0';
}

}  // namespace

int BurstOf(int perSecond) { return perSecond * 2 > 4 ? perSecond * 2 : 4; }

int QueuedPerClient(const ServerOptions& options) {
    constexpr int kBesideTheChat = 256;  // profiles, room lists and routed packets
    return options.maxQueued > 0 ? options.maxQueued
                                 : options.maxClients * BurstOf(options.chatLinesPerSecond) + kBesideTheChat;
}

ParseOutcome ParseServerOptions(int argc, char** argv, ServerOptions* options, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) return ParseOutcome::Help;
        if (std::strcmp(arg, "--plain-registration") == 0) {
            options->plainRegistration = true;
            continue;
        }
        if (std::strcmp(arg, "--verbose") == 0) {
            options->verbose = true;
            continue;
        }
        if (std::strcmp(arg, "--seat-map") == 0) {
            if (i + 1 >= argc || !*argv[i + 1]) {
                *error = "--seat-map takes a file";
                return ParseOutcome::Error;
            }
            options->seatMap = argv[++i];
            continue;
        }
        const NumberOption* found = nullptr;
        for (const NumberOption& option : kNumbers)
            if (std::strcmp(arg, option.flag) == 0) found = &option;
        if (!found) {
            *error = std::string("unknown option ") + arg;
            return ParseOutcome::Error;
        }
        long value = 0;
        if (i + 1 >= argc || !ReadNumber(argv[i + 1], &value) || value < found->low || value > found->high) {
            *error = std::string(arg) + " takes a number from " + std::to_string(found->low) + " to " +
                     std::to_string(found->high);
            return ParseOutcome::Error;
        }
        found->store(options, value);
        ++i;
    }
    return ParseOutcome::Run;
}

void PrintServerHelp(std::FILE* out, const char* program) {
    const ServerOptions d;
    std::fprintf(out,
                 "usage: %s [options]\n"
                 "The reference multiplayer server: registration, services, the player registry,\n"
                 "global and room chat, rooms, invitations, routed game packets and top scores,\n"
                 "over UDP on all local addresses. Logs go to standard error, at most\n"
                 "--log-lines-per-s lines a second; the lines left out are counted in the next.\n"
                 "\n"
                 "  --port N              UDP port to listen on (%u)\n"
                 "  --seat-map FILE       the cabin: lines \"flight NUMBER\" and \"ADDRESS SEAT\"\n"
                 "                        (a dotted address and its seat, as \"10.0.3.14 12C\"; '#'\n"
                 "                        starts a comment). The seat is sent in the registration\n"
                 "                        answer (5028), the player profiles, room lists and room\n"
                 "                        players, and the flight and seat in the top scores. A\n"
                 "                        client at an address not in the map has no seat. Without\n"
                 "                        a map seats go in order of arrival: 1A to 1F, 2A...\n"
                 "  --plain-registration  answer registrations with 5001 rather than 5028\n"
                 "  --verbose             log every packet received and sent\n"
                 "\n"
                 "Pacing:\n"
                 "  --latency MS          least time between two datagrams to one client (%u)\n"
                 "  --window N            most reliable packets in flight to one client (%d); a\n"
                 "                        client starts at one, gains one per acknowledgement and\n"
                 "                        falls back to one when a packet fails. The rest wait in\n"
                 "                        the client's own queue, and the clients' queues are\n"
                 "                        served in turn, within what the transport holds at once.\n"
                 "  --max-queued N        packets held for one client behind its window; only a\n"
                 "                        client this far behind loses packets (%d: a burst of\n"
                 "                        chat from every client at once, and 256 more)\n"
                 "  --step-wait MS        longest one step waits for a packet (%u); the wait\n"
                 "                        receives, answers and sends as things come\n"
                 "  --reliable-delay MS   wait before a reliable packet is sent again (%u)\n"
                 "  --reliable-retry N    sends of a reliable packet before it fails (%u); a failed\n"
                 "                        packet is queued again while its client is alive\n"
                 "  --packet-size BYTES   largest datagram (%u)\n"
                 "  --receive-buffer KB   the socket's receive buffer (%u; 0: the system's\n"
                 "                        default): room for many clients answering at once;\n"
                 "                        the system grants at most net.core.rmem_max\n"
                 "\n"
                 "Liveness: every registered client is watched; one silent for --ping-timeout is\n"
                 "pinged, and removed after --ping-retry pings without an answer.\n"
                 "  --ping-timeout MS     silence before a client is pinged (%u)\n"
                 "  --ping-retry N        unanswered pings before a client is lost (%u)\n"
                 "\n"
                 "Limits per sender (a host), each a second, with bursts of twice that (at least\n"
                 "4); what is over a limit is dropped, with one log line when a spell begins:\n"
                 "  --registrations-per-s N  registrations (%d)\n"
                 "  --chat-per-s N        chat lines (%d)\n"
                 "  --packets-per-s N     packets of any kind (%d)\n"
                 "  --log-lines-per-s N   log lines of the whole server (%d)\n"
                 "\n"
                 "Caps (what one client can make the server hold is bounded by these):\n"
                 "  --max-clients N       registered clients at once (%d); more are told\n"
                 "                        \"server full\", once and unreliably\n"
                 "  --max-rooms N         rooms at once (%d)\n"
                 "  --max-room-players N  players in one room, whatever a client asks (%d)\n"
                 "  --max-name BYTES      player and room names are cut to this, on a character (%d)\n"
                 "  --max-chat BYTES      chat lines are cut to this, on a character (%d)\n"
                 "  --chat-history N      global chat lines kept for newcomers (%d)\n"
                 "  --max-scores N        best scores kept, one per player (%d)\n"
                 "  --max-top N           rows of a top-score table (%d)\n",
                 program, d.port, d.latency, d.window, QueuedPerClient(d), d.stepWait, d.reliableDelay, d.reliableRetry,
                 d.packetSize, d.receiveBufferKilobytes, d.pingTimeOut, d.pingRetry, d.registrationsPerSecond,
                 d.chatLinesPerSecond, d.packetsPerSecond, d.logLinesPerSecond, d.maxClients, d.maxRooms,
                 d.maxRoomPlayers, d.maxNameLength, d.maxChatLength, d.chatHistory, d.maxScores, d.maxTopScores);
}
