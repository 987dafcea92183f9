#include "SeatMap.h"

#include <fstream>
#include <sstream>

#include "net/transport/IPAddress.h"

namespace {
constexpr int kSeatsPerRow = 6;
}

bool SeatMap::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read the seat map " + path;
        return false;
    }
    std::map<std::uint32_t, std::string> seats;
    std::set<std::string> named;
    std::string flight;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string first, second, extra;
        if (!(words >> first)) continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (!(words >> second) || (words >> extra)) {
            *error = where + "expected \"flight NUMBER\" or \"ADDRESS SEAT\"";
            return false;
        }
        if (first == "flight") {
            flight = second;
            continue;
        }
        IPAddress address;
        if (!address.Set(first.c_str(), 0)) {
            *error = where + "'" + first + "' is not a dotted address";
            return false;
        }
        if (!seats.emplace(address.host, second).second || !named.insert(second).second) {
            *error = where + "address or seat given twice";
            return false;
        }
    }
    mSeats = std::move(seats);
    mFlight = flight;
    mLoaded = true;
    return true;
}

std::string SeatMap::SeatInOrder(int index) {
    return std::to_string(index / kSeatsPerRow + 1) + static_cast<char>('A' + index % kSeatsPerRow);
}

std::string SeatMap::Assign(std::uint32_t host) {
    if (mLoaded) {
        auto found = mSeats.find(host);
        return found == mSeats.end() ? std::string() : found->second;
    }
    for (int index = 0;; ++index) {
        std::string seat = SeatInOrder(index);
        if (mTaken.insert(seat).second) return seat;
    }
}

void SeatMap::Release(const std::string& seat) {
    if (!mLoaded) mTaken.erase(seat);
}
