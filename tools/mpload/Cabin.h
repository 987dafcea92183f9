#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "LoadSeat.h"

// Seats and the threads that step them, each thread a slice of the seats.
class Cabin {
public:
    // Seats `first` to `first + seats - 1` (their addresses follow the index).
    Cabin(int seats, int first, unsigned latency, int workers, unsigned short serverPort);
    virtual ~Cabin();
    Cabin(const Cabin&) = delete;
    Cabin& operator=(const Cabin&) = delete;

    bool Started() const { return mStarted; }
    std::vector<std::unique_ptr<LoadSeat>>& Seats() { return mSeats; }
    long Count(const std::function<long(const LoadSeat&)>& of) const;

private:
    void Work(int worker, int workers);

    std::vector<std::unique_ptr<LoadSeat>> mSeats;
    std::vector<std::thread> mWorkers;
    std::atomic<bool> mStop{false};
    bool mStarted = false;
};

// Polls `done` until it holds or `seconds` pass; whether it held.
bool WaitFor(const std::function<bool()>& done, double seconds);
