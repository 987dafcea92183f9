#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

// Which seat each address of the cabin network is, and the flight: read from
// a file of lines "flight NUMBER" and "ADDRESS SEAT" ('#' starts a comment).
// Without a map, seats are given in the order clients arrive, row by row
// (1A to 1F, then 2A...), and a seat a client leaves is given again.
class SeatMap {
public:
    // False with `error` saying which line was wrong.
    bool Load(const std::string& path, std::string* error);
    bool IsLoaded() const { return mLoaded; }
    const std::string& Flight() const { return mFlight; }

    // The seat of `host` (network order): its mapped one, or with a map an
    // empty one (the host is not in the cabin), or without a map the first
    // free seat in order.
    std::string Assign(std::uint32_t host);
    void Release(const std::string& seat);
    int Seats() const { return static_cast<int>(mSeats.size()); }

private:
    static std::string SeatInOrder(int index);

    bool mLoaded = false;
    std::string mFlight;
    std::map<std::uint32_t, std::string> mSeats;
    std::set<std::string> mTaken;  // arrival-order seats in use
};
