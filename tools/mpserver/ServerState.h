#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ClientOutbox.h"
#include "net/transport/IPAddress.h"

// A client's address as one number, for ordered tables.
using PeerKey = std::uint64_t;
inline PeerKey KeyOf(const IPAddress& address) { return (static_cast<PeerKey>(address.host) << 16) | address.port; }

// The services a client may subscribe to that the server acts on.
enum EServerService {
    E_SERVICE_ROOM_LIST = 2,
    E_SERVICE_GLOBAL_CHAT = 5,
    E_SERVICE_PLAYER_PROFILES = 9,
};

// Status of an entry of the player profiles packet.
enum EProfileStatus { E_PROFILE_ONLINE = 0, E_PROFILE_GONE = 2 };

struct ServerPlayer {
    ServerPlayer(const IPAddress& at, int window, int maxQueued) : address(at), outbox(window, maxQueued) {}

    static constexpr int kMaxServices = 16;

    IPAddress address;
    std::string name;
    std::string seat;
    int avatar = 0;
    unsigned short appID = 0;
    std::set<int> services;
    unsigned short room = 0;  // 0: in none
    ClientOutbox outbox;
    bool behind = false;  // its outbox was full at the last packet
};

struct ServerRoom {
    unsigned short id = 0;
    unsigned char type = 0;
    unsigned char status = 1;  // 1: open to join requests
    std::string name;
    int capacity = 0;
    std::vector<PeerKey> players;  // the owner first
    std::vector<PeerKey> pending;  // join requests the owner has not answered

    PeerKey Owner() const { return players.empty() ? 0 : players.front(); }
    bool Has(PeerKey key) const;
    bool IsPending(PeerKey key) const;
    void Drop(PeerKey key);  // from the players and the requests
};

// One entry of the registry as the profile packets carry it.
struct ProfileEntry {
    IPAddress address;
    std::string name;
    std::string seat;
    int avatar = 0;
    unsigned char status = E_PROFILE_ONLINE;
};

struct ChatLine {
    std::string player;
    std::string message;
};

struct ScoreRow {
    std::string player;
    std::string seat;
    unsigned score = 0;
    unsigned short level = 0;
    unsigned long order = 0;  // when it was first set, for equal scores
};

// Best scores, one per player name, the lowest dropped when full.
class ScoreTable {
public:
    explicit ScoreTable(int capacity) : mCapacity(capacity) {}
    void Submit(const std::string& player, const std::string& seat, unsigned score, unsigned short level);
    const ScoreRow* Find(const std::string& player) const;
    // Best first; equal scores in the order they were first reached.
    std::vector<const ScoreRow*> Top(int count) const;
    int Size() const { return static_cast<int>(mRows.size()); }

private:
    int mCapacity;
    unsigned long mNextOrder = 0;
    std::map<std::string, ScoreRow> mRows;
};

// The global chat lines newcomers get, the oldest dropped first.
class ChatHistory {
public:
    explicit ChatHistory(int capacity) : mCapacity(capacity) {}
    void Add(const std::string& player, const std::string& message);
    const std::deque<ChatLine>& Lines() const { return mLines; }

private:
    int mCapacity;
    std::deque<ChatLine> mLines;
};
